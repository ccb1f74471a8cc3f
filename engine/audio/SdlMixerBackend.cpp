// Sound through SDL2_mixer: every voice is a chunk on a mixer channel.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/audio/AudioBackend.hpp"

namespace eng {
namespace {

constexpr int channelCount = 32;

// The mixer is one device per process; a second backend would fight over its channels.
std::atomic<bool> deviceInUse{false};

// A clip converted to the device's format, owned here because Mix_Chunk only points at it.
struct Converted {
    // Weak, so this cache does not keep a clip alive; its expiry tells update() to retire the
    // entry.
    std::weak_ptr<const AudioClip> clip;
    std::vector<Uint8> data;
    Mix_Chunk chunk{};
};

// Converts a clip on its first start, caches the result by the clip's address and plays it on a
// free channel. Callers get handles rather than channel numbers, because the mixer reuses a
// channel once its sound has ended; owner_ and channelOf_ must agree before a handle may touch a
// channel. Converted memory has to outlive its playback, so entries no longer wanted wait in
// retired_ until no channel plays them.
class SdlMixerBackend : public AudioBackend {
public:
    SdlMixerBackend(int frequency, Uint16 format, int channels)
        : frequency_(frequency), format_(format), channels_(channels) {
        Mix_AllocateChannels(channelCount);
        // 0 means that no sound has started on the channel yet, as handles begin at 1.
        owner_.assign(channelCount, 0);
    }

    ~SdlMixerBackend() override {
        Mix_HaltChannel(-1);  // before the chunks' memory goes
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // Released last, so another backend can claim the device only after this one has closed
        // it.
        deviceInUse = false;
    }

    std::string name() const override {
        const char* driver = SDL_GetCurrentAudioDriver();
        return std::string("sdl-mixer (") + (driver ? driver : "?") + ")";
    }

    int start(const AudioClipPtr& clip, bool loop, float volume) override {
        Converted* c = convert(clip);
        if (!c || c->data.empty()) return 0;
        // Channel -1 asks for the first free one; a loop count of -1 repeats without end, and 0
        // plays once.
        const int ch = Mix_PlayChannel(-1, &c->chunk, loop ? -1 : 0);
        if (ch < 0 || ch >= channelCount) return 0;  // every channel busy: this one is not heard
        Mix_Volume(ch, toMixer(volume));
        // The earlier pause reached only channels playing at that time, so a sound started since
        // needs its own.
        if (paused_) Mix_Pause(ch);
        const int handle = nextHandle_++;
        if (nextHandle_ <= 0) nextHandle_ = 1;
        // Taking over the channel here makes the handle that held it before stale.
        owner_[static_cast<size_t>(ch)] = handle;
        channelOf_[handle] = ch;
        return handle;
    }

    void stop(int handle) override {
        // A stale handle gives -1, so a later sound on the same channel is not cut off.
        if (const int ch = channel(handle); ch >= 0) Mix_HaltChannel(ch);
        channelOf_.erase(handle);
    }

    void setVolume(int handle, float volume) override {
        if (const int ch = channel(handle); ch >= 0) Mix_Volume(ch, toMixer(volume));
    }

    void pauseAll() override {
        paused_ = true;
        Mix_Pause(-1);
    }

    void resumeAll() override {
        paused_ = false;
        Mix_Resume(-1);
    }

    void update() override {
        for (auto it = channelOf_.begin(); it != channelOf_.end();) {
            const int ch = it->second;
            // Forgets handles whose sound has ended or whose channel was taken over, which keeps
            // the map small when stop() is not called.
            if (owner_[static_cast<size_t>(ch)] != it->first || !Mix_Playing(ch))
                it = channelOf_.erase(it);
            else
                ++it;
        }
        for (auto it = converted_.begin(); it != converted_.end();) {
            if (it->second->clip.expired()) {
                // Not freed at once, because a channel may still be reading the data.
                retired_.push_back(std::move(it->second));
                it = converted_.erase(it);
            } else {
                ++it;
            }
        }
        std::erase_if(retired_, [](const std::unique_ptr<Converted>& c) { return !playing(*c); });
    }

private:
    static int toMixer(float volume) {
        // Adding 0.5 rounds to the nearest step: with a maximum of 128, 0.7 gives 89.6 and becomes
        // 90.
        return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
    }

    // Mix_GetChunk still reports a channel's last chunk after it has ended, so Mix_Playing must be
    // asked as well.
    static bool playing(const Converted& c) {
        for (int ch = 0; ch < channelCount; ++ch)
            if (Mix_Playing(ch) && Mix_GetChunk(ch) == &c.chunk) return true;
        return false;
    }

    // The channel a handle still owns, or -1 when its sound has ended and the channel moved on.
    int channel(int handle) const {
        auto it = channelOf_.find(handle);
        if (it == channelOf_.end()) return -1;
        // If handle 5 ended on channel 3 and handle 9 then started there, owner_[3] is 9 and
        // looking up 5 gives -1.
        return owner_[static_cast<size_t>(it->second)] == handle ? it->second : -1;
    }

    Converted* convert(const AudioClipPtr& clip) {
        if (!clip) return nullptr;
        auto found = converted_.find(clip.get());
        if (found != converted_.end()) {
            // The address alone proves nothing, since a new clip can be allocated where a dead one
            // was; an expired entry locks to null and does not match.
            if (found->second->clip.lock() == clip) return found->second.get();
            retired_.push_back(std::move(found->second));  // a new clip at an old address
            converted_.erase(found);
        }
        auto c = std::make_unique<Converted>();
        c->clip = clip;
        // Changes sample format, channel count and rate together, from the clip's floats to what
        // the device was opened with.
        SDL_AudioStream* stream = SDL_NewAudioStream(
            AUDIO_F32SYS, static_cast<Uint8>(clip->channels()), clip->sampleRate(), format_,
            static_cast<Uint8>(channels_), frequency_);
        if (!stream) {
            spdlog::warn("audio: cannot convert \"{}\": {}", clip->name(), SDL_GetError());
            return nullptr;
        }
        const auto& samples = clip->samples();
        bool ok = samples.empty() ||
                  SDL_AudioStreamPut(stream, samples.data(),
                                     static_cast<int>(samples.size() * sizeof(float))) == 0;
        // Pushes out the samples the converter still holds back; without it the end of the sound
        // could be missing.
        ok = ok && SDL_AudioStreamFlush(stream) == 0;
        if (ok) {
            // Asked only after the flush, when the whole converted size is known.
            c->data.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)));
            const int got = c->data.empty() ? 0
                                            : SDL_AudioStreamGet(stream, c->data.data(),
                                                                 static_cast<int>(c->data.size()));
            ok = got >= 0;
            if (ok) c->data.resize(static_cast<size_t>(got));
        }
        SDL_FreeAudioStream(stream);
        if (!ok) {
            spdlog::warn("audio: cannot convert \"{}\": {}", clip->name(), SDL_GetError());
            // Nothing is cached on failure, so the next start of this clip tries again. An empty
            // clip is no failure: it is cached without data and start() returns 0 for it.
            return nullptr;
        }
        // Marks the buffer as not the mixer's to free, since the data vector owns it.
        c->chunk.allocated = 0;
        c->chunk.abuf = c->data.data();
        c->chunk.alen = static_cast<Uint32>(c->data.size());
        // Full volume here leaves the loudness to the channel's own volume.
        c->chunk.volume = MIX_MAX_VOLUME;
        // Stays valid after the move, because the map takes over the pointer and the object itself
        // does not move.
        Converted* raw = c.get();
        converted_[clip.get()] = std::move(c);
        return raw;
    }

    int frequency_;
    Uint16 format_;
    int channels_;
    bool paused_ = false;
    int nextHandle_ = 1;
    std::vector<int> owner_;        // per channel: the handle that last started on it
    std::map<int, int> channelOf_;  // handle -> channel
    std::map<const AudioClip*, std::unique_ptr<Converted>> converted_;
    std::vector<std::unique_ptr<Converted>> retired_;  // freed once no channel plays them
};

}  // namespace

std::unique_ptr<AudioBackend> openSdlAudioBackend() {
    // exchange tests and claims in one step, so two threads cannot both get the device. Each
    // failure below has to give the claim back, or no later call could open it.
    if (deviceInUse.exchange(true)) {
        spdlog::warn("audio: the sound device is already open; this player stays silent");
        return makeNullAudioBackend();
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        spdlog::warn("audio: no sound device ({}); the game goes on silently", SDL_GetError());
        deviceInUse = false;
        return makeNullAudioBackend();
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        spdlog::warn("audio: cannot open the sound device ({}); the game goes on silently",
                     Mix_GetError());
        // Undoes just the steps that succeeded: the subsystem was started, but the mixer did not
        // open.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        deviceInUse = false;
        return makeNullAudioBackend();
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may have opened with other values than those asked for, and clips must be
    // converted to the real ones.
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || channels < 1) {
        spdlog::warn("audio: the sound device reports no format; the game goes on silently");
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        deviceInUse = false;
        return makeNullAudioBackend();
    }
    spdlog::info("audio: {} Hz, {} channels, driver {}", frequency, channels,
                 SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
    // From here the backend's destructor closes the device and gives up the claim.
    return std::make_unique<SdlMixerBackend>(frequency, format, channels);
}

}  // namespace eng
