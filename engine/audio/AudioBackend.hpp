#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioClip.hpp"

namespace eng {

// What actually makes sound. The Audio system keeps the play clock of every voice itself, so a
// backend only starts, stops and adjusts what it was asked to; a voice it cannot play (no free
// channel, no device) is simply silent.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string name() const = 0;
    // Starts clip from the beginning; returns a handle > 0, or 0 when nothing will be heard.
    virtual int start(const AudioClipPtr& clip, bool loop, float volume) = 0;
    virtual void stop(int handle) = 0;
    virtual void setVolume(int handle, float volume) = 0;  // 0..1, everything included
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    // Once per frame: housekeeping such as freeing converted clips nobody holds any more.
    virtual void update() {}
};

// Makes no sound at all.
std::unique_ptr<AudioBackend> makeNullAudioBackend();

// Opens the sound device through SDL2_mixer (SDL_AUDIODRIVER picks the driver). When the device
// cannot be opened, logs one line and returns the null backend: the game goes on in silence.
std::unique_ptr<AudioBackend> openSdlAudioBackend();

}  // namespace eng
