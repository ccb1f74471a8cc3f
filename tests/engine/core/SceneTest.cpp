/*
 * Checks that a requested scene change waits for the end of the frame, and what it clears away.
 * Two scenes are registered as builder functions, and an object made outside them is marked to
 * survive with its child. A component that counts its own destruction shows that the old scene was
 * really torn down.
 */
#include <gtest/gtest.h>

#include "engine/app/HeadlessRunner.hpp"
#include "engine/core/Core.hpp"

using namespace eng;

namespace {
struct Marker : ComponentOf<Marker> {
    // Points to a counter in the test, because the component itself is gone when the count is
    // read.
    int* destroyed = nullptr;
    void onDestroy() override {
        if (destroyed) ++*destroyed;
    }
};
}  // namespace

TEST(Scenes, LoadHappensAtEndOfFrameAndKeepsOnlySurvivors) {
    HeadlessRunner runner;
    World& world = runner.world();
    int destroyed = 0;
    int builds = 0;
    world.registerScene(0, [&](World& w) {
        ++builds;
        w.create("scene0").addComponent<Marker>().destroyed = &destroyed;
    });
    world.registerScene(1, [&](World& w) { w.create("scene1"); });
    world.loadSceneNow(0);
    SceneObject& keeper = world.create("keeper");
    keeper.createChild("kept child");
    world.dontDestroyOnLoad(keeper);
    runner.frames(10);
    // Ten frames of about 1/30 s make about 0.33 s.
    EXPECT_GT(world.time().timeSinceLevelLoad, 0.3);

    world.loadScene(1);
    EXPECT_NE(world.find("scene0"), nullptr) << "the old scene stays until the end of the frame";
    runner.frames(1);
    EXPECT_EQ(world.activeScene(), 1);
    EXPECT_EQ(world.find("scene0"), nullptr);
    EXPECT_EQ(destroyed, 1);
    EXPECT_NE(world.find("scene1"), nullptr);
    EXPECT_NE(world.find("keeper"), nullptr);
    EXPECT_NE(world.find("kept child"), nullptr);
    // Exactly zero, since the load came at the end of the frame and no time has passed in the new
    // scene.
    EXPECT_DOUBLE_EQ(world.time().timeSinceLevelLoad, 0.0);

    world.loadScene(7);  // not registered: ignored
    runner.frames(1);
    EXPECT_EQ(world.activeScene(), 1);
}
