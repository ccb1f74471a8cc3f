/*
 * Tests the Audio system's mixing and voice bookkeeping without a sound device. A recording
 * backend notes each start, stop, volume and pause request in a struct owned by the test, and the
 * tests compare that record with what Audio reports about its voices. Time moves only through
 * advance(), so the moments where sounds end or wrap are exact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/Audio.hpp"

using namespace eng;

namespace {

// Remembers what the Audio system asked of the device.
struct Recorded {
    std::map<int, float> volume;  // playing handles
    std::vector<bool> loops;      // per start
    // Pauses minus resumes: 1 means the device is held, and a repeated request that got through
    // would show as 2.
    int paused = 0;
};

// Hands out handles 1, 2, 3 and so on in order of start, which lets the tests look up a sound's
// volume by a plain number. Audio owns the backend, so the record is held by reference and must
// outlive the Audio object; the tests declare it first for that reason.
class RecordingBackend : public AudioBackend {
public:
    explicit RecordingBackend(Recorded& r) : r_(r) {}
    std::string name() const override { return "recording"; }
    int start(const AudioClipPtr&, bool loop, float volume) override {
        r_.volume[next_] = volume;
        r_.loops.push_back(loop);
        return next_++;
    }
    void stop(int h) override { r_.volume.erase(h); }
    void setVolume(int h, float v) override {
        // Volumes for stopped handles are ignored; otherwise indexing the map would bring them
        // back as playing.
        if (r_.volume.count(h)) r_.volume[h] = v;
    }
    void pauseAll() override { ++r_.paused; }
    void resumeAll() override { --r_.paused; }

private:
    Recorded& r_;
    int next_ = 1;
};

// A silent mono clip at 1000 frames per second, so one frame is one millisecond.
AudioClipPtr clip(float seconds) {
    return AudioClip::fromFloat("c", std::vector<float>(static_cast<size_t>(seconds * 1000)), 1,
                                1000);
}

}  // namespace

TEST(AudioMix, BusVolumesAndMuteReachTheDevice) {
    Recorded r;
    Audio audio(std::make_unique<RecordingBackend>(r));
    audio.setMusicVolume(0.5f);
    const VoiceId music = audio.play(clip(1), true, 0.8f, AudioBus::Music);
    const VoiceId effect = audio.playOneShot(clip(1), 0.5f);
    // The device gets voice volume times bus volume: 0.8 × 0.5 for music, and 0.5 × 1 for the
    // effect.
    EXPECT_FLOAT_EQ(r.volume[1], 0.4f);
    EXPECT_FLOAT_EQ(r.volume[2], 0.5f);

    audio.setEffectVolume(0.2f);
    EXPECT_FLOAT_EQ(r.volume[2], 0.1f);
    audio.setMuted(true);
    EXPECT_EQ(r.volume[1], 0);
    EXPECT_EQ(r.volume[2], 0);
    EXPECT_TRUE(audio.isPlaying(music));  // muted sound still plays on
    audio.setMuted(false);
    audio.setVolume(music, 2.0f);  // clamped to 1
    EXPECT_FLOAT_EQ(r.volume[1], 0.5f);
    audio.setMusicVolume(std::nanf(""));
    // A volume that is not a number counts as silence and must not reach the device as NaN.
    EXPECT_EQ(r.volume[1], 0);
    EXPECT_TRUE(audio.isPlaying(effect));
}

TEST(AudioMix, PauseAndResumeReachTheDeviceOnce) {
    Recorded r;
    Audio audio(std::make_unique<RecordingBackend>(r));
    audio.pauseAll();
    audio.pauseAll();
    EXPECT_TRUE(audio.paused());
    EXPECT_EQ(r.paused, 1);
    const VoiceId v = audio.playOneShot(clip(0.1f));
    audio.advance(1);  // a sound started while paused waits too
    EXPECT_TRUE(audio.isPlaying(v));
    audio.resumeAll();
    audio.resumeAll();
    EXPECT_EQ(r.paused, 0);
    // The full 0.1 s is still to play, since the second advanced during the pause did not count.
    audio.advance(0.1);
    EXPECT_FALSE(audio.isPlaying(v));
    EXPECT_TRUE(r.volume.empty());  // the device was told to stop it
}

TEST(AudioMix, LoopSwitchedOnWhilePlayingRestartsTheDeviceSoundAtTheWrap) {
    Recorded r;
    Audio audio(std::make_unique<RecordingBackend>(r));
    const VoiceId v = audio.play(clip(0.5f), false, 1, AudioBus::Effect);
    audio.setLoop(v, true);
    audio.advance(0.4);
    EXPECT_EQ(r.loops, std::vector<bool>({false}));
    // 0.6 s into a 0.5 s clip is 0.1 s into the second pass. The device started the sound without
    // looping and would have ended it, so it is started anew with the loop flag.
    audio.advance(0.2);
    EXPECT_TRUE(audio.isPlaying(v));
    EXPECT_NEAR(audio.time(v), 0.1, 1e-9);
    EXPECT_EQ(r.loops, std::vector<bool>({false, true}));
    // The old device sound was stopped at the restart, so the two do not overlap.
    EXPECT_EQ(r.volume.size(), 1u);
}

TEST(AudioMix, StopAllAndUnknownVoices) {
    Recorded r;
    Audio audio(std::make_unique<RecordingBackend>(r));
    audio.playOneShot(clip(1));
    audio.play(clip(1), true, 1, AudioBus::Music);
    audio.stop(12345);  // unknown: nothing happens
    // Voice 0 and unknown ids can be queried too: they are not playing and their time is 0.
    EXPECT_FALSE(audio.isPlaying(0));
    EXPECT_EQ(audio.time(999), 0);
    audio.stopAll();
    EXPECT_EQ(audio.playingCount(), 0u);
    EXPECT_TRUE(r.volume.empty());
}

TEST(AudioMix, ZeroLengthClipEndsAtOnceEvenWhenLooping) {
    Audio audio;
    const auto empty = AudioClip::fromFloat("empty", {}, 1, 44100);
    ASSERT_TRUE(empty);
    const VoiceId v = audio.play(empty, true, 1, AudioBus::Effect);
    // A loop of length zero has no position to wrap to, so the voice ends instead of wrapping for
    // ever.
    audio.advance(1.0 / 30);
    EXPECT_FALSE(audio.isPlaying(v));
}
