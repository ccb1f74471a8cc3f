#pragma once
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"

namespace eng {

// A sound player on a scene object. Copies (templates, instantiate) take the settings, never the
// playing sound. Disabling or destroying the source stops it.
class AudioSource : public ComponentOf<AudioSource> {
public:
    AudioClipPtr clip;
    bool loop = false;
    bool playOnAwake = false;
    AudioBus bus = AudioBus::Effect;

    AudioSource() = default;
    AudioSource(const AudioSource& other);

    float volume() const { return volume_; }
    void setVolume(float volume);  // 0..1, applies at once to the playing sound
    void setLoop(bool value);

    // Starts clip from its beginning (restarting it if it plays); nothing without a clip or in a
    // world without an Audio system.
    void play();
    void stop();
    bool isPlaying() const;
    float time() const;  // seconds into the clip
    // Plays another clip over this source's own sound, at this source's volume times scale;
    // stop() silences it too. playOnAwake sources start whenever they are enabled.
    void playOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    Audio* audio() const;  // the world's, or null

    float volume_ = 1;
    VoiceId voice_ = 0;
    std::vector<VoiceId> oneShots_;  // stopped with the source
};

}  // namespace eng
