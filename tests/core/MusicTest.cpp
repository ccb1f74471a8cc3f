/*
 * Checks how Music chooses the clip of its single AudioSource when a scene asks for music, and how
 * it handles sound effects and scene loads. The fixture wires a Music with one menu song and three
 * stage songs; tests call Play with a scene name, then read the clip, clock and playing state from
 * the source. Enable and Disable decide whether the source sounds, while Play can change the clip
 * even when off.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/Library.hpp"
#include "core/Music.hpp"
#include "engine/app/HeadlessRunner.hpp"
#include "engine/core/Random.hpp"

namespace {

class MusicTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the first Music registers itself, so an entry left by an earlier test would shut
        // this one out.
        Library::get().music.reset();
        world.addSystem(std::make_unique<eng::Audio>());
        eng::SceneObject& o = world.create("Music");
        // Inactive until every field is set, so that Music does not wake with an empty playlist or
        // no source.
        o.setActive(false);
        source = &o.addComponent<eng::AudioSource>();
        source->loop = true;
        music = &o.addComponent<Music>();
        music->audioSource = source;
        music->menuMusic = song("menu");
        for (const char* name : {"a", "b", "c"})
            music->musics.push_back(song(name));
        o.setActive(true);
    }
    // Silence of the given length is enough: only clocks and clip names matter here.
    static eng::AudioClipPtr song(const char* name, float seconds = 60) {
        return eng::AudioClip::fromFloat(name, std::vector<float>(size_t(seconds * 8000), 0.0f), 1,
                                         8000);
    }
    // Must stay declared before world, which is bound to the runner's world during construction.
    // The two pointers below do not own what they point to; the world does.
    eng::HeadlessRunner runner;
    eng::World& world = runner.world();
    eng::AudioSource* source = nullptr;
    Music* music = nullptr;
};

}  // namespace

TEST_F(MusicTest, ACycleOfStagesPlaysEverySongOnce) {
    music->Enable();
    for (uint32_t seed : {1u, 7u, 42u, 1234u, 99999u}) {
        music->world().random().seed(seed);
        for (int cycle = 0; cycle < 3; ++cycle) {
            std::set<std::string> heard;
            // Three plays for three songs: a repeat inside a cycle would leave fewer than three
            // names in the set.
            for (int stage = 0; stage < 3; ++stage) {
                music->Play(SceneName::Game);
                heard.insert(source->clip->name());
            }
            EXPECT_EQ(heard.size(), 3u) << "seed " << seed;
            EXPECT_EQ(music->amountOfPlayedSongs, 0) << "the cycle restarts with its last song";
        }
    }
}

TEST_F(MusicTest, SongsMadeElsewhereJoinThePlaylistOnTheFirstStage) {
    music->musics.clear();
    // Follows each change made to musics by hand, so that the register matches the new list.
    music->RestartSongsRegister();
    int calls = 0;
    // Stands for songs delivered late: one good and one null. Two stage plays must ask for them
    // just once.
    music->pendingMusics = [&calls] {
        ++calls;
        return std::vector<eng::AudioClipPtr>{song("late"), nullptr};
    };
    music->Play(SceneName::Menu);
    EXPECT_EQ(calls, 0) << "the menu does not wait for the stages' songs";
    music->Play(SceneName::Game);
    music->Play(SceneName::Game);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(music->musics.size(), 1u) << "a song that could not be made is left out";
    EXPECT_EQ(source->clip->name(), "late");
    EXPECT_EQ(music->GetAudioClip("late"), source->clip);
}

TEST_F(MusicTest, MenuMusicGoesOnAcrossTheEditorsAndSilenceHoldsWhileOff) {
    music->Play(SceneName::Menu);
    EXPECT_FALSE(source->isPlaying()) << "off: the clip is only assigned";
    music->Enable();
    EXPECT_TRUE(source->isPlaying());
    // Moves the clock away from 0, so a restart would show as a changed time.
    runner.frames(30);
    const float t = source->time();
    music->Play(SceneName::CreatureEditor);
    EXPECT_FLOAT_EQ(source->time(), t) << "the same clip is not restarted";

    music->Enable();
    EXPECT_FLOAT_EQ(source->time(), t) << "switching on what plays does not restart it";

    music->Disable();
    // Chosen while off, the stage song stays silent until Enable starts it.
    music->Play(SceneName::Game);
    EXPECT_FALSE(source->isPlaying());
    music->Enable();
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(MusicTest, OneSongPlaylistAndEmptyPlaylist) {
    music->musics.resize(1);
    music->RestartSongsRegister();
    music->Enable();
    music->Play(SceneName::Game);
    runner.frames(15);
    const float t = source->time();
    // The only song is chosen again, and since it is already playing its clock runs on.
    music->Play(SceneName::Game);
    EXPECT_FLOAT_EQ(source->time(), t);

    music->musics.clear();
    music->RestartSongsRegister();
    music->Play(SceneName::Game);
    EXPECT_EQ(source->clip->name(), "a") << "no song to choose: the music goes on";
}

TEST_F(MusicTest, OnlyTheFirstMusicRegistersAndItSurvivesSceneLoads) {
    world.registerScene(0, [](eng::World& w) { w.create("menu object"); });
    world.create("second").addComponent<Music>();
    EXPECT_EQ(Library::get().music.get(), music);
    // The load replaces the scene's objects, yet the registered Music is still there a frame
    // later, while the second one is gone.
    world.loadScene(0);
    runner.frames(1);
    EXPECT_EQ(Library::get().music.get(), music);
    EXPECT_EQ(world.find("second"), nullptr);

    eng::SceneObject& tmpl = world.createTemplate("sound");
    tmpl.addComponent<eng::AudioSource>();
    music->audioSourceObject = &tmpl;
    music->soundEffects = {song("babel", 0.5f)};
    music->PlaySoundEffect(Music::Effect::Babel);
    runner.frames(1);
    // Finds the playing copy, which has the template's name, and not the template: the last lookup
    // gives null although the template was never removed.
    EXPECT_EQ(world.find("sound")->getComponent<eng::AudioSource>()->isPlaying(), true);
    runner.frames(20);
    EXPECT_EQ(world.find("sound"), nullptr) << "the copy goes after the clip's length";
}
