/*
 * Checks which music is heard as scenes change, using a headless runner and small scenes in place
 * of the real ones. SetUp stores the options and registers the scenes, enter loads one and lets it
 * run, and playing names the clip that is heard. The player is reached through Library, which
 * keeps it from one scene to the next, so its entry is cleared before and after each test.
 */
#include <gtest/gtest.h>

#include "content/music/MusicPlayer.hpp"
#include "core/Library.hpp"
#include "core/Music.hpp"
#include "core/Options.hpp"
#include "diagnostics/report/Report.hpp"
#include "engine/app/HeadlessRunner.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"
#include "record/Progress.hpp"

namespace {

// Bare scenes that ask for music as the game's do: the menu and the creature editor call Play,
// the body-shape editor lets the menu piece go on, each stage calls Play(Game).
class MusicPlayerTest : public ::testing::Test {
protected:
    // The options are stored before any scene can call ensureMusic, because a new player takes its
    // on or off state from them. Registering only keeps the builders; nothing is created until
    // enter loads a scene.
    void SetUp() override {
        Library::get().music.reset();
        ASSERT_TRUE(Progress::get().store().setString(Options::key, "11").ok());
        world.addSystem(std::make_unique<eng::Audio>());
        for (SceneName name : {SceneName::Menu, SceneName::BodyShapeEditor,
                               SceneName::CreatureEditor, SceneName::Game}) {
            // The name is captured by value, as the builder runs when the scene is loaded, long
            // after this loop has ended.
            world.registerScene(static_cast<int>(name), [name](eng::World& w) {
                w.create("scenery");
                Music& music = content::ensureMusic(w);
                if (name != SceneName::BodyShapeEditor) music.Play(name);
            });
        }
    }
    void TearDown() override {
        ASSERT_TRUE(Progress::get().store().deleteKey(Options::key).ok());
        Library::get().music.reset();
    }
    // The frames let the load happen and the source's time move on, yet they are few enough for a
    // newly started piece to stay below the one second that the menu test allows.
    void enter(SceneName name) {
        world.loadScene(static_cast<int>(name));
        runner.frames(15);
    }
    eng::AudioSource& source() { return *Library::get().music->audioSource; }
    // Gives an empty string when the source is stopped or has no clip, so a source that is silent
    // but still holds a clip does not count as playing.
    std::string playing() {
        return source().isPlaying() && source().clip ? source().clip->name() : "";
    }

    // Must stay declared before world, which is a reference obtained from it; members are
    // initialised in the order of declaration.
    eng::HeadlessRunner runner;
    eng::World& world = runner.world();
};

}  // namespace

TEST_F(MusicPlayerTest, OnePlayerWithItsClipsOnTheMusicVolumeAndASecondCallChangesNothing) {
    Music& music = content::ensureMusic(world);
    EXPECT_EQ(&content::ensureMusic(world), &music);
    EXPECT_EQ(Library::get().music.get(), &music);
    EXPECT_EQ(world.findObjectsOfType<Music>().size(), 1u);

    EXPECT_EQ(music.audioSource->bus, eng::AudioBus::Music);
    EXPECT_TRUE(music.audioSource->loop);
    ASSERT_TRUE(music.menuMusic);
    for (const char* song : {"Meadow", "Tide", "Dunes", "Canopy", "Glow", "Puddle"})
        EXPECT_TRUE(music.GetAudioClip(song)) << song;
    EXPECT_EQ(music.musics.size(), 6u);
    EXPECT_FALSE(music.GetAudioClip(music.menuMusic->name())) << "the menu piece is no stage's";
    ASSERT_EQ(music.soundEffects.size(), 1u);
    EXPECT_EQ(music.soundEffects[0]->name(), "Babel");
    // Effects have a source of their own on another bus, apart from the one that plays and loops
    // the music.
    ASSERT_TRUE(music.audioSourceObject);
    EXPECT_EQ(music.audioSourceObject->getComponent<eng::AudioSource>()->bus,
              eng::AudioBus::Effect);
}

TEST_F(MusicPlayerTest, SwitchedOnOrOffAsTheStoredOptionsSay) {
    struct Case {
        const char* stored;
        bool active;
    };
    // A string too short or not digits reads as the defaults: music on.
    for (const Case c : {Case{"11", true}, Case{"10", false}, Case{"20", false}, Case{"", true},
                         Case{"1", true}, Case{"1x", true}}) {
        // Without this reset, ensureMusic would hand back the player of the previous case, with
        // the state it read then, and the new string would go unread.
        Library::get().music.reset();
        ASSERT_TRUE(Progress::get().store().setString(Options::key, c.stored).ok());
        EXPECT_EQ(content::ensureMusic(world).active, c.active) << '"' << c.stored << '"';
    }
}

TEST_F(MusicPlayerTest, TheMenuPieceGoesOnThroughBothEditorsAndAStageHasItsOwnSong) {
    enter(SceneName::Menu);
    const std::string menu = Library::get().music->menuMusic->name();
    EXPECT_EQ(playing(), menu);
    float before = source().time();
    // The time must grow at each step. The creature editor does call Play, so this also shows that
    // asking again for the menu piece does not restart it.
    for (SceneName next : {SceneName::BodyShapeEditor, SceneName::CreatureEditor}) {
        enter(next);
        EXPECT_EQ(playing(), menu);
        EXPECT_GT(source().time(), before) << "restarted on entering scene " << int(next);
        before = source().time();
    }
    EXPECT_EQ(world.findObjectsOfType<Music>().size(), 1u);

    enter(SceneName::Game);
    // Which song a stage gets is left open; it only has to be audible and differ from the menu
    // piece.
    const std::string stage = playing();
    EXPECT_NE(stage, "");
    EXPECT_NE(stage, menu);
    enter(SceneName::Menu);
    EXPECT_EQ(playing(), menu);
    EXPECT_LT(source().time(), 1.0f) << "back at the menu its piece starts again";
}

TEST_F(MusicPlayerTest, OffLeavesEverySceneSilentAndSwitchingOnPlaysTheCurrentScenesMusic) {
    // Stored before the first enter, so the player is already switched off when it is created.
    ASSERT_TRUE(Progress::get().store().setString(Options::key, "10").ok());
    enter(SceneName::Menu);
    enter(SceneName::CreatureEditor);
    EXPECT_EQ(playing(), "");
    enter(SceneName::Game);
    EXPECT_EQ(playing(), "");
    // No scene is loaded here, so Enable has to start the piece of the scene that asked last, even
    // though that request came while the music was off.
    Library::get().music->Enable();
    // Not a comparison of the clip with itself: playing() is empty unless the source is really
    // running.
    EXPECT_EQ(playing(), source().clip->name());
    EXPECT_NE(playing(), Library::get().music->menuMusic->name())
        << "the stage's song, not the menu's";

    Library::get().music->Disable();
    Library::get().music->PlaySoundEffect(Music::Effect::Babel);
    runner.frames(1);
    int babel = 0;
    // Looks through all sources in the world, since the effect does not come from the music's own
    // source, and expects exactly one of them to play it.
    for (eng::AudioSource* s : world.findObjectsOfType<eng::AudioSource>())
        if (s->isPlaying() && s->clip && s->clip->name() == "Babel") ++babel;
    EXPECT_EQ(babel, 1) << "effects are not switched off with the music";
}

TEST_F(MusicPlayerTest, TheRunSummaryTellsWhatIsHeard) {
    // No scene has been entered yet, so there is no player and the section is null.
    EXPECT_NE(diagnostics::Report().build(world).dump().find("\"music\": null"), std::string::npos);
    enter(SceneName::Game);
    const std::string summary = diagnostics::Report().build(world).dump();
    // The expected name is read from the source itself, so the check holds whichever song the
    // stage was given.
    EXPECT_NE(summary.find("\"playing\": \"" + playing() + "\""), std::string::npos) << summary;
    EXPECT_NE(summary.find("\"songsPlayedThisCycle\": 1"), std::string::npos) << summary;
}
