/*
 * Keeps a list of playing voices, each with its own clock, beside a backend that only makes the
 * sound. Starting a clip stores the backend's handle under a fresh id. Once a frame the clocks
 * move on, voices wrap or end, and the backend then gets its housekeeping call. Volume, bus and
 * mute settings are multiplied into one number per voice before they reach the backend. Ids count
 * up from 1, so the id of an ended voice finds nothing.
 */
#include "engine/audio/Audio.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/World.hpp"

namespace eng {
namespace {

// NaN would pass through std::clamp unchanged, so a volume that is not finite becomes 0 instead.
float unit(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

Audio::Audio(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : makeNullAudioBackend()) {}

Audio::~Audio() {
    stopAll();
}

void Audio::beginFrame(World& world) {
    advance(world.time().unscaledDeltaTime);
}

void Audio::advance(double seconds) {
    if (!paused_ && seconds > 0) {
        for (size_t i = 0; i < voices_.size();) {
            Voice& v = voices_[i];
            const double length = static_cast<double>(v.clip->frames()) / v.clip->sampleRate();
            v.time += seconds;
            // A looping clip without frames skips this branch, where fmod by 0 would give NaN, and
            // ends in the next one.
            if (v.loop && length > 0) {
                const bool wrapped = v.time >= length;
                // Keeps the overshoot: in a 2 s clip, 1.9 s plus a 0.2 s step gives 0.1 s.
                v.time = std::fmod(v.time, length);
                if (wrapped && !v.backendLoops) {
                    // Looping was switched on while it played: the device's sound has ended.
                    backend_->stop(v.handle);
                    v.handle = backend_->start(v.clip, true, mixed(v));
                    v.backendLoops = true;
                }
            } else if (v.time >= length - 1e-9) {  // sums of frame times are not exact
                backend_->stop(v.handle);
                voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
                // The erase moved the next voice into slot i, so i must not advance.
                continue;
            }
            ++i;
        }
    }
    // Runs during a pause too, so the backend can still free what is no longer used.
    backend_->update();
}

VoiceId Audio::play(const AudioClipPtr& clip, bool loop, float volume, AudioBus bus) {
    if (!clip) return 0;
    Voice v{nextId_++, clip, loop, unit(volume), bus};
    // A handle of 0 still makes a voice: its clock runs and isPlaying holds though nothing is
    // heard.
    v.handle = backend_->start(clip, loop, mixed(v));
    v.backendLoops = loop;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

VoiceId Audio::playOneShot(const AudioClipPtr& clip, float volume, AudioBus bus) {
    return play(clip, false, volume, bus);
}

Audio::Voice* Audio::find(VoiceId id) {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const Audio::Voice* Audio::find(VoiceId id) const {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

void Audio::stop(VoiceId id) {
    auto it =
        std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    if (it == voices_.end()) return;
    backend_->stop(it->handle);
    voices_.erase(it);
}

bool Audio::isPlaying(VoiceId id) const {
    return id != 0 && find(id) != nullptr;
}

double Audio::time(VoiceId id) const {
    const Voice* v = find(id);
    return v ? v->time : 0.0;
}

void Audio::setVolume(VoiceId id, float volume) {
    if (Voice* v = find(id)) {
        v->volume = unit(volume);
        backend_->setVolume(v->handle, mixed(*v));
    }
}

void Audio::setLoop(VoiceId id, bool loop) {
    // The clock follows the new setting at once; a device sound that still loops is stopped
    // when the clock ends the voice, one that does not is restarted looping at the wrap.
    if (Voice* v = find(id)) v->loop = loop;
}

void Audio::stopAll() {
    for (auto& v : voices_)
        backend_->stop(v.handle);
    voices_.clear();
}

float Audio::mixed(const Voice& v) const {
    // The stored volumes stay untouched, so unmuting brings the earlier mix back.
    if (muted_) return 0;
    return v.volume * (v.bus == AudioBus::Music ? musicVolume_ : effectVolume_);
}

void Audio::remix() {
    for (auto& v : voices_)
        backend_->setVolume(v.handle, mixed(v));
}

void Audio::setMusicVolume(float volume) {
    musicVolume_ = unit(volume);
    remix();
}

void Audio::setEffectVolume(float volume) {
    effectVolume_ = unit(volume);
    remix();
}

void Audio::setMuted(bool muted) {
    muted_ = muted;
    remix();
}

void Audio::pauseAll() {
    // Pauses do not nest: one resumeAll undoes any number of pauseAll calls.
    if (paused_) return;
    paused_ = true;
    backend_->pauseAll();
}

void Audio::resumeAll() {
    if (!paused_) return;
    paused_ = false;
    backend_->resumeAll();
}

Audio& audio(World& world) {
    // Systems are added once, in frame order, when the world is made; never here.
    if (auto* a = world.system<Audio>()) return *a;
    throw std::logic_error("audio(): the world has no Audio system");
}

Audio& audio() {
    World* world = World::current();
    if (!world) throw std::logic_error("audio(): no world is running");
    return audio(*world);
}

}  // namespace eng
