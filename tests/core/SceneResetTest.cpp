/*
 * Checks that SceneReset clears the static scene state between two scenes. The Game builder fills
 * Info, and the Menu builder records what it finds there, which shows the state at the moment of
 * building. Music, the path and the control type have to come through the load.
 */
#include "core/SceneReset.hpp"

#include <gtest/gtest.h>

#include "core/Info.hpp"
#include "core/Library.hpp"
#include "core/Music.hpp"
#include "core/Scene.hpp"
#include "engine/app/HeadlessRunner.hpp"

// A scene load clears what belonged to the scene that went, before the next one is built, and
// keeps what lives for the whole run.
TEST(SceneReset, ALoadClearsTheLeftScenesStateBeforeTheNextIsBuilt) {
    eng::HeadlessRunner runner;
    eng::World& world = runner.world();
    world.addSystem(std::make_unique<SceneReset>());
    Library::music.reset();

    world.registerScene(static_cast<int>(SceneName::Game), [](eng::World& w) {
        eng::SceneObject& canvas = w.create("Canvas");
        Info::canvas = &canvas.node();
        Info::emptyTransform = &w.create("Empty").node();
        Info::pause = true;
        Info::gameOver = true;
        Info::enemyBoost = 0.1f;
    });
    // All flags begin as true, so the checks below also fail if the Menu builder never runs.
    struct Seen {
        bool canvas = true, empty = true, pause = true, gameOver = true;
    } seen;
    world.registerScene(static_cast<int>(SceneName::Menu), [&seen](eng::World&) {
        seen = {bool(Info::canvas), bool(Info::emptyTransform), Info::pause, Info::gameOver};
    });
    world.loadSceneNow(static_cast<int>(SceneName::Game));
    eng::SceneObject& player = world.create("Music");
    world.dontDestroyOnLoad(player);
    player.addComponent<eng::AudioSource>();
    Music& music = player.addComponent<Music>();
    Info::path = "/data/";
    Info::controlType = 1;
    // The canvas set by the Game builder is still there, so the clearing does not come after
    // building.
    ASSERT_TRUE(Info::canvas);

    ASSERT_TRUE(Scene::Load(SceneName::Menu));
    runner.frames(1);
    EXPECT_FALSE(seen.canvas);
    EXPECT_FALSE(seen.empty);
    EXPECT_FALSE(seen.pause);
    EXPECT_FALSE(seen.gameOver);
    EXPECT_EQ(Library::music.get(), &music);
    EXPECT_EQ(Info::path, "/data/");
    EXPECT_EQ(Info::controlType, 1);
    EXPECT_EQ(Info::enemyBoost, 0.1f);  // the next stage setup writes its own
    // These statics outlive the test, so they are put back for the tests that follow.
    Library::music.reset();
    Info::enemyBoost = 0;
}
