/*
 * Runs the Audio front end on backends from openSdlAudioBackend, with the SDL driver picked
 * through an environment variable. Each test declares its Driver first: locals are destroyed in
 * reverse order, so the backend is gone before the old setting returns. The tests cover normal
 * playback, reopening, a second backend opened beside the first, and an unknown driver name.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioSynth.hpp"

using namespace eng;

namespace {

// Sets SDL_AUDIODRIVER for one test and puts the old value back.
struct Driver {
    std::string old;
    bool had;
    explicit Driver(const char* name) {
        const char* o = std::getenv("SDL_AUDIODRIVER");
        had = o != nullptr;
        // Copied into a string because the pointer from getenv may not survive the setenv below.
        if (had) old = o;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~Driver() {
        if (had)
            setenv("SDL_AUDIODRIVER", old.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
};

}  // namespace

TEST(SdlMixer, DummyDriverOpensAndPlays) {
    Driver d("dummy");
    Audio audio(openSdlAudioBackend());
    EXPECT_NE(audio.backend().name().find("sdl-mixer"), std::string::npos)
        << audio.backend().name();
    const auto beep = synth::makeClip(
        "beep", synth::tone(440, 0.1f, 0.5f, synth::Wave::Sine, 22050), 22050);  // resampled
    // 2000 samples in two channels are 1000 frames, about 0.02 s at 48 kHz.
    const auto stereo = AudioClip::fromFloat("st", std::vector<float>(2000, 0.1f), 2, 48000);
    const VoiceId a = audio.playOneShot(beep);
    const VoiceId b = audio.play(stereo, true, 0.5f, AudioBus::Music);
    audio.pauseAll();
    audio.resumeAll();
    audio.setMuted(true);
    audio.setMuted(false);
    // Four steps make about 0.133 s, past the 0.1 s beep, while the far shorter stereo clip still
    // plays because it loops.
    for (int i = 0; i < 4; ++i)
        audio.advance(1.0 / 30);
    EXPECT_FALSE(audio.isPlaying(a));
    EXPECT_TRUE(audio.isPlaying(b));
    audio.stop(b);
    // More voices than mixer channels: the extra ones are silent but keep their clocks.
    for (int i = 0; i < 40; ++i)
        audio.playOneShot(beep);
    // The first beep has ended and the loop was stopped, so just the 40 new voices count.
    EXPECT_EQ(audio.playingCount(), 40u);
}

TEST(SdlMixer, ReopensAfterClose) {
    Driver d("dummy");
    for (int i = 0; i < 2; ++i) {
        auto backend = openSdlAudioBackend();
        EXPECT_NE(backend->name(), "null");
    }
}

TEST(SdlMixer, SecondDeviceAtOnceIsSilent) {
    Driver d("dummy");
    auto first = openSdlAudioBackend();
    auto second = openSdlAudioBackend();
    EXPECT_NE(first->name(), "null");
    EXPECT_EQ(second->name(), "null");
}

TEST(SdlMixer, BogusDriverFallsBackToSilence) {
    Driver d("no-such-driver");
    Audio audio(openSdlAudioBackend());
    EXPECT_EQ(audio.backend().name(), "null");
    const VoiceId v = audio.playOneShot(synth::makeClip("beep", synth::tone(440, 0.05f)));
    EXPECT_TRUE(audio.isPlaying(v));
    // 0.1 s outlasts the 0.05 s tone, so the voice ends on the null backend too.
    audio.advance(0.1);
    EXPECT_FALSE(audio.isPlaying(v));
}
