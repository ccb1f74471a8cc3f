/*
 * Checks when components get their lifecycle calls and when destroyed objects, delayed calls and
 * Refs really end. Recorders write each hook into a log that the fixture owns and publishes
 * through one file-wide pointer. The tests then run whole frames and compare the log, clearing it
 * between stages so that each comparison covers one stage only.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/HeadlessRunner.hpp"
#include "engine/core/Core.hpp"

using namespace eng;

namespace {

// File-wide because awake and enable already run inside addComponent, before a test could hand the
// new component a pointer.
std::vector<std::string>* journal = nullptr;

struct Recorder : ComponentOf<Recorder> {
    std::string id = "r";
    int updates = 0;
    void note(const char* what) {
        // The fixture's runner lives on past TearDown, which resets the pointer, so a hook called
        // while the world is torn down is simply not recorded.
        if (journal) journal->push_back(id + "." + what);
    }
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixed"); }
    void update() override {
        ++updates;
        note("update");
    }
    void lateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal = &log; }
    void TearDown() override { journal = nullptr; }
    // Declared before the runner and therefore destroyed after it.
    std::vector<std::string> log;
    HeadlessRunner runner;
    World& world = runner.world();
};

}  // namespace

TEST_F(LifecycleTest, OrderOfCallsOverAFrameAndDestroy) {
    SceneObject& o = world.create("a");
    o.addComponent<Recorder>();
    EXPECT_EQ(log, (std::vector<std::string>{"r.awake", "r.enable"}));
    log.clear();

    runner.frames(1);
    // A new component starts in its first full frame, and start comes before that frame's fixed
    // step.
    EXPECT_EQ(log, (std::vector<std::string>{"r.start", "r.fixed", "r.update", "r.late"}));
    log.clear();

    world.destroy(o);
    EXPECT_TRUE(log.empty()) << "destruction waits for the end of the frame";
    runner.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"r.disable", "r.destroy"}))
        << "a destroyed object gets no more updates and goes at the end of the frame";
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenActivated) {
    SceneObject& parent = world.create("p");
    parent.setActive(false);
    SceneObject& child = world.create("c", &parent.node());
    // The object is active itself but its parent is not, so adding the component calls neither
    // awake nor enable.
    auto& r = child.addComponent<Recorder>();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"r.awake", "r.enable"}));
    runner.frames(2);
    // Both frames count, since the first one runs start and update together.
    EXPECT_EQ(r.updates, 2);

    log.clear();
    r.setEnabled(false);
    runner.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"r.disable"}));
    EXPECT_EQ(r.updates, 2);
}

TEST_F(LifecycleTest, RefReadsNullOnceTargetIsFreed) {
    SceneObject& o = world.create("a");
    auto& r = o.addComponent<Recorder>();
    Ref<SceneObject> objectRef(o);
    Ref<Recorder> componentRef(r);
    Ref<Node> nodeRef(o.node());
    // At about 1/30 s a frame, 14 frames stay short of the 0.5 s delay and 16 go past it.
    world.destroy(o, 0.5f);
    runner.frames(14);
    EXPECT_TRUE(objectRef && componentRef && nodeRef);
    runner.frames(2);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(nodeRef);

    // A new object in the freed slot is not mistaken for the old one.
    SceneObject& fresh = world.create("b");
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(Ref<SceneObject>(fresh).get(), &fresh);
}

TEST_F(LifecycleTest, DestroyingParentTakesChildren) {
    SceneObject& parent = world.create("p");
    SceneObject& child = parent.createChild("c");
    // The id is set after awake and enable have run, so those two are logged as "r" and only later
    // calls as "child".
    child.addComponent<Recorder>().id = "child";
    Ref<SceneObject> childRef(child);
    world.destroy(parent);
    runner.frames(1);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(log.back(), "child.destroy");
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(LifecycleTest, InvokeRunsAfterDelayUnlessOwnerIsGone) {
    SceneObject& a = world.create("a");
    SceneObject& b = world.create("b");
    auto& ra = a.addComponent<Recorder>();
    auto& rb = b.addComponent<Recorder>();
    int calls = 0;
    // The two calls add 1 and 100, so the total tells which of them ran.
    ra.invoke([&] { ++calls; }, 0.2f);
    rb.invoke([&] { calls += 100; }, 0.2f);
    world.destroy(b);
    // Five frames are about 0.17 s and seven about 0.23 s, on either side of the 0.2 s delay.
    runner.frames(5);
    EXPECT_EQ(calls, 0);
    runner.frames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(LifecycleTest, TimeScaleZeroStopsFixedStepsAndScaledTime) {
    SceneObject& o = world.create("a");
    o.addComponent<Recorder>();
    runner.frames(1);
    // Stopped after one normal frame, so that start is out of the way before the log is cleared.
    world.time().timeScale = 0;
    log.clear();
    const double before = world.time().time;
    runner.frames(3);
    EXPECT_EQ(world.time().time, before);
    EXPECT_EQ(std::count(log.begin(), log.end(), "r.fixed"), 0);
    // Updates go on while scaled time stands still; only fixed steps depend on it.
    EXPECT_EQ(std::count(log.begin(), log.end(), "r.update"), 3);
}
