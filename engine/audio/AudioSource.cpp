/*
 * Ties sounds to a scene object's life by holding voice ids and passing each request on to the
 * world's Audio. One id stands for the source's own sound and a list holds its one-shots; enabling
 * may start the first, while disabling or destroying stops them all.
 */
#include "engine/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/World.hpp"

namespace eng {

// The voice ids are left out, or stopping the copy would silence the original.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other),
      clip(other.clip),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      bus(other.bus),
      volume_(other.volume_) {}

Audio* AudioSource::audio() const {
    return world().system<Audio>();
}

void AudioSource::setVolume(float volume) {
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    // One-shots already started keep the volume they began with.
    if (voice_)
        if (Audio* a = audio()) a->setVolume(voice_, volume_);
}

void AudioSource::setLoop(bool value) {
    loop = value;
    if (voice_)
        if (Audio* a = audio()) a->setLoop(voice_, value);
}

void AudioSource::play() {
    // Sources on templates or inactive objects stay silent, as they would on a real device.
    if (!isActiveAndEnabled() || object().isTemplate()) return;
    Audio* a = audio();
    if (!a) return;  // a world without sound (tests of other systems)
    if (voice_) a->stop(voice_);
    // Without a clip this is 0, so the source then counts as not playing.
    voice_ = a->play(clip, loop, volume_, bus);
}

void AudioSource::stop() {
    if (Audio* a = audio()) {
        a->stop(voice_);
        for (VoiceId v : oneShots_)
            a->stop(v);
    }
    voice_ = 0;
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    const Audio* a = voice_ ? audio() : nullptr;
    return a && a->isPlaying(voice_);
}

float AudioSource::time() const {
    const Audio* a = voice_ ? audio() : nullptr;
    return a ? static_cast<float>(a->time(voice_)) : 0.0f;
}

void AudioSource::playOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled() || object().isTemplate()) return;
    Audio* a = audio();
    if (!a) return;
    // Drops ended one-shots here, so the list does not grow with every call.
    std::erase_if(oneShots_, [a](VoiceId v) { return !a->isPlaying(v); });
    // A negative scale gives silence, and Audio caps the product: 0.5 times 3 plays at 1.
    oneShots_.push_back(a->playOneShot(oneShot, volume_ * std::max(0.0f, volumeScale), bus));
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onDestroy() {
    stop();
}

}  // namespace eng
