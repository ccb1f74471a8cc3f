/*
 * Exercises AudioSource components in a real world whose Audio system is advanced by world steps.
 * A source holds settings and a clip, while the playing voice belongs to Audio, so the tests look
 * at both ends: the source's isPlaying() and time(), and Audio's count of voices. Clip lengths are
 * whole numbers of frames, which fixes the exact step at which a sound must end. The last test
 * works without the shared fixture, because it needs a world that has no Audio.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include <memory>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Core.hpp"

using namespace eng;

namespace {

constexpr float frame = 1.0f / 30.0f;

// A clip of exactly seconds (at a rate that makes 1/30 s a whole number of frames).
AudioClipPtr silence(float seconds, const char* name = "clip") {
    // At 3000 samples per second one step of 1/30 s is exactly 100 samples.
    return AudioClip::fromFloat(name, std::vector<float>(static_cast<size_t>(seconds * 3000)), 1,
                                3000);
}

// The members are initialised in order of declaration: the world comes first because the
// references after it point into it, and Audio is added before the source that looks for it.
struct Fixture : testing::Test {
    World world;
    Audio& audio = static_cast<Audio&>(world.addSystem(std::make_unique<Audio>()));
    SceneObject& object = world.create("speaker");
    AudioSource& source = object.addComponent<AudioSource>();
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.step(frame);
    }
};

}  // namespace

using AudioSourceTest = Fixture;

TEST_F(AudioSourceTest, PlaysForTheClipsLengthThenStops) {
    source.clip = silence(0.5f);
    EXPECT_FALSE(source.isPlaying());
    source.play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0);
    frames(14);
    EXPECT_TRUE(source.isPlaying());
    // Just before the end the time is still the full 14 frames; once the clip is over it falls
    // back to 0.
    EXPECT_NEAR(source.time(), 14 * frame, 1e-4);
    frames(1);  // 15 frames are 0.5 s
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0);
    EXPECT_EQ(audio.playingCount(), 0u);
}

TEST_F(AudioSourceTest, StopAndReplay) {
    source.clip = silence(1);
    source.play();
    frames(10);
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    source.play();
    EXPECT_EQ(source.time(), 0);
    frames(3);
    // Playing again replaces the source's own voice, so the count stays at 1 instead of two copies
    // overlapping.
    source.play();  // restarts from the beginning, one voice only
    EXPECT_EQ(source.time(), 0);
    EXPECT_EQ(audio.playingCount(), 1u);
}

TEST_F(AudioSourceTest, LoopingWrapsAndNeverEnds) {
    source.clip = silence(0.2f);
    source.loop = true;
    source.play();
    frames(7);  // 0.2333 s
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 7 * frame - 0.2f, 1e-4);
    // The loop field was enough before play(); setLoop() also changes the voice that is already
    // sounding.
    source.setLoop(false);
    // The position is 1/30 s into a 0.2 s pass, so 5 frames remain.
    frames(5);  // the current pass ends
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, NothingPlaysWithoutClipOrWhenInactive) {
    source.play();
    EXPECT_FALSE(source.isPlaying());
    source.clip = silence(1);
    object.setActive(false);
    // A play request on an inactive object is dropped, not kept for later: the source is silent
    // until play() is called again after activation.
    source.play();
    EXPECT_FALSE(source.isPlaying());
    object.setActive(true);
    source.play();
    object.setActive(false);  // deactivating silences it
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(audio.playingCount(), 0u);
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsSound) {
    source.clip = silence(1);
    source.play();
    world.destroy(object);
    // The count is read after one more step, which gives the world time to carry out the
    // destruction.
    frames(1);
    EXPECT_EQ(audio.playingCount(), 0u);
}

TEST_F(AudioSourceTest, PauseAllHoldsTimeAndResumeGoesOn) {
    source.clip = silence(0.5f);
    source.play();
    frames(6);
    audio.pauseAll();
    // These 30 frames are a whole second, twice the clip's length, so any leak of time through the
    // pause would end the sound.
    frames(30);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 6 * frame, 1e-4);
    audio.resumeAll();
    // 6 + 8 = 14 frames have been heard, one short of the clip's 15.
    frames(8);
    EXPECT_TRUE(source.isPlaying());
    frames(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, TimeScaleZeroDoesNotStopSound) {
    source.clip = silence(0.1f);
    source.play();
    // Audio runs on unscaled time: the 0.1 s clip still ends after 3 frames while game time stands
    // still.
    world.time().timeScale = 0;
    frames(3);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndOnTheirOwn) {
    const auto shortClip = silence(0.1f), longClip = silence(0.3f);
    const VoiceId a = audio.playOneShot(shortClip);
    const VoiceId b = audio.playOneShot(longClip);
    // A null clip starts nothing and returns 0, the id that stands for no voice.
    EXPECT_EQ(audio.playOneShot(nullptr), 0u);
    frames(3);
    EXPECT_FALSE(audio.isPlaying(a));
    EXPECT_TRUE(audio.isPlaying(b));
    // 3 + 6 = 9 frames make up the longer clip's 0.3 s.
    frames(6);
    EXPECT_FALSE(audio.isPlaying(b));
}

TEST_F(AudioSourceTest, SourceOneShotsStopWithTheSource) {
    source.clip = silence(1);
    source.play();
    // A one-shot started through the source sounds beside its main voice but stays tied to it,
    // unlike one started directly on Audio.
    source.playOneShot(silence(1, "bang"));
    EXPECT_EQ(audio.playingCount(), 2u);
    source.stop();
    EXPECT_EQ(audio.playingCount(), 0u);
}

TEST_F(AudioSourceTest, CopiesTakeSettingsButNotTheSound) {
    source.clip = silence(1);
    source.loop = true;
    source.setVolume(0.25f);
    source.play();
    SceneObject& copy = world.instantiate(object);
    auto* copied = copy.getComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->isPlaying());
    // The copy refers to the same clip object; the samples are not duplicated.
    EXPECT_EQ(copied->clip, source.clip);
    EXPECT_TRUE(copied->loop);
    EXPECT_EQ(copied->volume(), 0.25f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
    SceneObject& t = world.createTemplate("jingle");
    auto& s = t.addComponent<AudioSource>();
    s.clip = silence(0.5f);
    s.playOnAwake = true;
    s.play();  // templates never sound
    EXPECT_EQ(audio.playingCount(), 0u);
    SceneObject& live = world.instantiate(t);
    // The sound starts during instantiate() itself, with no frame stepped in between.
    EXPECT_TRUE(live.getComponent<AudioSource>()->isPlaying());
}

// The frame order of systems is fixed when the world is made: a missing Audio is an error for
// whoever asks for it, a source without one stays silent, and none is added behind the others.
TEST(AudioLookup, FindsTheWorldsAudioAndNeverAddsOne) {
    EXPECT_THROW(audio(), std::logic_error);  // no world
    World world;
    EXPECT_THROW(audio(world), std::logic_error);
    SceneObject& o = world.create("s");
    auto& s = o.addComponent<AudioSource>();
    s.clip = silence(0.1f);
    // Without an Audio system both calls do nothing and do not throw, unlike the direct lookup
    // above.
    s.play();
    s.playOneShot(silence(0.1f));
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(world.system<Audio>(), nullptr);

    auto& added = static_cast<Audio&>(world.addSystem(std::make_unique<Audio>()));
    EXPECT_EQ(&audio(), &added);
    // The source looks for Audio again on this call, so the earlier failures do not keep it
    // silent.
    s.play();
    EXPECT_TRUE(s.isPlaying());
}
