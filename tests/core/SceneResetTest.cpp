/*
 * Loads one scene over another and looks at the shared Info from inside the second scene's
 * builder, so it sees the state at the moment building starts. The first builder fills Info, the
 * test adds a lasting Music object and values for the whole run, and the second builder records
 * whether the first scene's values are still set.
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
    // Library is global, so an entry left by another test is dropped first.
    Library::get().music.reset();

    world.registerScene(static_cast<int>(SceneName::Game), [](eng::World& w) {
        eng::SceneObject& canvas = w.create("Canvas");
        Info::get().canvas = &canvas.node();
        Info::get().emptyTransform = &w.create("Empty").node();
        Info::get().pause = true;
        Info::get().gameOver = true;
        Info::get().enemyBoost = 0.1f;
    });
    struct Seen {
        // These start true so that the checks below fail if the Menu builder does not run.
        bool canvas = true, empty = true, pause = true, gameOver = true;
    } seen;
    world.registerScene(static_cast<int>(SceneName::Menu), [&seen](eng::World&) {
        seen = {bool(Info::get().canvas), bool(Info::get().emptyTransform), Info::get().pause,
                Info::get().gameOver};
    });
    world.loadSceneNow(static_cast<int>(SceneName::Game));
    eng::SceneObject& player = world.create("Music");
    world.dontDestroyOnLoad(player);
    player.addComponent<eng::AudioSource>();
    Music& music = player.addComponent<Music>();
    Info::get().path = "/data/";
    Info::get().controlType = 1;
    ASSERT_TRUE(Info::get().canvas);

    ASSERT_TRUE(Scene::Load(SceneName::Menu));
    runner.frames(1);
    EXPECT_FALSE(seen.canvas);
    EXPECT_FALSE(seen.empty);
    EXPECT_FALSE(seen.pause);
    EXPECT_FALSE(seen.gameOver);
    EXPECT_EQ(Library::get().music.get(), &music);
    EXPECT_EQ(Info::get().path, "/data/");
    EXPECT_EQ(Info::get().controlType, 1);
    EXPECT_EQ(Info::get().enemyBoost, 0.1f);  // the next stage setup writes its own
    // The global entry is dropped before the runner, and the Music in its world, is destroyed.
    Library::get().music.reset();
    Info::get().enemyBoost = 0;
}
