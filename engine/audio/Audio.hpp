#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/System.hpp"

namespace eng {

class World;

// Which volume control a sound answers to.
enum class AudioBus { Music, Effect };

// Identifies one playing sound; 0 is none.
using VoiceId = uint64_t;

// Plays sounds for sources and one-shots, and keeps their clocks. A voice's time advances with
// the unscaled frame time (a time scale of 0 does not stop sound), stops while everything is
// paused, and a voice that does not loop ends when its time reaches the clip's length, whatever
// the backend; so the null backend behaves like a real device for isPlaying and time.
class Audio : public System {
public:
    // Without a backend, the null backend.
    explicit Audio(std::unique_ptr<AudioBackend> backend = nullptr);
    ~Audio() override;

    void beginFrame(World& world) override;
    // Advances every voice by seconds (what beginFrame does with the frame's unscaled time).
    void advance(double seconds);

    // --- voices
    VoiceId play(const AudioClipPtr& clip, bool loop, float volume, AudioBus bus);
    // A sound that plays to its end and is forgotten.
    VoiceId playOneShot(const AudioClipPtr& clip, float volume = 1,
                        AudioBus bus = AudioBus::Effect);
    void stop(VoiceId voice);
    bool isPlaying(VoiceId voice) const;
    double time(VoiceId voice) const;  // seconds into the clip (wraps when looping); 0 if none
    void setVolume(VoiceId voice, float volume);
    void setLoop(VoiceId voice, bool loop);
    void stopAll();
    size_t playingCount() const { return voices_.size(); }

    // --- mixing, each 0..1
    float musicVolume() const { return musicVolume_; }
    void setMusicVolume(float volume);
    float effectVolume() const { return effectVolume_; }
    void setEffectVolume(float volume);
    bool muted() const { return muted_; }
    void setMuted(bool muted);

    // Pausing holds every voice where it is (they still count as playing) until resumeAll.
    void pauseAll();
    void resumeAll();
    bool paused() const { return paused_; }

    AudioBackend& backend() { return *backend_; }

private:
    struct Voice {
        VoiceId id;
        AudioClipPtr clip;
        bool loop;
        float volume;
        AudioBus bus;
        double time = 0;
        int handle = 0;
        bool backendLoops = false;  // what the backend was told at start
    };
    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    float mixed(const Voice& v) const;
    void remix();

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    float musicVolume_ = 1;
    float effectVolume_ = 1;
    bool muted_ = false;
    bool paused_ = false;
};

// The current world's (or world's) Audio. The App (and a HeadlessRunner with every system)
// adds it at start-up; without one, std::logic_error. Nothing is added late.
Audio& audio();
Audio& audio(World& world);

}  // namespace eng
