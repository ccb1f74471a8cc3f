/*
 * Checks when coroutine routines on a component resume, and what ends them. Each routine of the
 * host leaves its own number in a list after a wait, so the tests can run some frames and read
 * which waits are over. They cover scaled and real time, the next frame, the fixed step, the end
 * of the frame and a nested routine, as well as stopping by handle, by deactivation and by
 * destruction.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/HeadlessRunner.hpp"
#include "engine/core/Core.hpp"

using namespace eng;

namespace {

struct Host : ComponentOf<Host> {
    std::vector<int> marks;
    Routine scaled() {
        // Runs inside startRoutine, before the first wait, so the mark is there without a frame
        // having passed.
        marks.push_back(1);
        co_await wait(0.5);
        marks.push_back(2);
    }
    Routine realtime() {
        co_await waitRealtime(0.5);
        marks.push_back(3);
    }
    // Never ends by itself, which makes it fit for testing everything that stops a routine from
    // outside.
    Routine frames() {
        for (;;) {
            co_await nextFrame();
            marks.push_back(0);
        }
    }
    Routine child() {
        co_await wait(0.1);
        marks.push_back(10);
    }
    Routine parent() {
        co_await child();
        marks.push_back(11);
    }
    // The coroutine keeps these references across its waits, so the caller's counters must still
    // exist whenever it resumes.
    Routine fixedThenEnd(int& fixed, int& ends) {
        co_await nextFixedStep();
        ++fixed;
        co_await endOfFrame();
        ++ends;
    }
};

int count(const std::vector<int>& v, int x) {
    return static_cast<int>(std::count(v.begin(), v.end(), x));
}

}  // namespace

TEST(Routines, RunToFirstWaitAtOnceThenResumeAfterTheirTime) {
    HeadlessRunner runner;
    auto& h = runner.world().create("h").addComponent<Host>();
    h.startRoutine(h.scaled());
    EXPECT_EQ(h.marks, std::vector<int>{1});
    // With frames of about 1/30 s, 14 frames are less than the 0.5 s wait and 16 are more.
    runner.frames(14);
    EXPECT_EQ(h.marks, std::vector<int>{1});
    runner.frames(2);
    EXPECT_EQ(h.marks, (std::vector<int>{1, 2}));
}

TEST(Routines, TimeScaleZeroStopsScaledWaitsButNotRealtimeOnes) {
    HeadlessRunner runner;
    auto& h = runner.world().create("h").addComponent<Host>();
    runner.world().time().timeScale = 0;
    h.startRoutine(h.scaled());
    h.startRoutine(h.realtime());
    // About two seconds of real time, well past the 0.5 s wait, while scaled time does not move at
    // all.
    runner.frames(60);
    EXPECT_EQ(count(h.marks, 2), 0);
    EXPECT_EQ(count(h.marks, 3), 1);
    runner.world().time().timeScale = 1;
    // The scaled wait still has its full 0.5 s to go, so it needs as many frames as a fresh one.
    runner.frames(16);
    EXPECT_EQ(count(h.marks, 2), 1);
}

TEST(Routines, DieWithTheirComponentAndWhenTheObjectIsDeactivated) {
    HeadlessRunner runner;
    World& world = runner.world();
    SceneObject& o = world.create("h");
    auto& h = o.addComponent<Host>();
    RoutineId id = h.startRoutine(h.frames());
    runner.frames(3);
    EXPECT_EQ(count(h.marks, 0), 3);
    o.setActive(false);
    // Checked with no frame in between: deactivating ends the routine at once.
    EXPECT_FALSE(h.isRoutineRunning(id));
    o.setActive(true);
    runner.frames(3);
    EXPECT_EQ(count(h.marks, 0), 3) << "a deactivated object's routines do not come back";

    h.startRoutine(h.frames());
    world.destroy(o);
    runner.frames(1);
    EXPECT_EQ(world.routines().count(), 0u);
    runner.frames(3);  // nothing left to resume; must not touch freed memory
}

TEST(Routines, StopByHandleAndStopAll) {
    HeadlessRunner runner;
    auto& h = runner.world().create("h").addComponent<Host>();
    RoutineId a = h.startRoutine(h.frames());
    h.startRoutine(h.frames());
    runner.frames(1);
    h.stopRoutine(a);
    runner.frames(1);
    // Two marks from the first frame, when both routines ran, and one from the second, when only
    // the other was left.
    EXPECT_EQ(count(h.marks, 0), 3);
    h.stopAllRoutines();
    runner.frames(2);
    EXPECT_EQ(count(h.marks, 0), 3);
}

TEST(Routines, AwaitingAChildRoutineWaitsForItsEnd) {
    HeadlessRunner runner;
    auto& h = runner.world().create("h").addComponent<Host>();
    h.startRoutine(h.parent());
    // Two frames are about 0.07 s, short of the child's 0.1 s wait; five are about 0.17 s. The
    // child's 10 must come before the parent's 11.
    runner.frames(2);
    EXPECT_TRUE(h.marks.empty());
    runner.frames(3);
    EXPECT_EQ(h.marks, (std::vector<int>{10, 11}));
}

TEST(Routines, FixedStepAndEndOfFrameWaits) {
    HeadlessRunner runner;
    auto& h = runner.world().create("h").addComponent<Host>();
    int fixed = 0, ends = 0;
    h.startRoutine(h.fixedThenEnd(fixed, ends));
    runner.frames(1);
    EXPECT_EQ(fixed, 1);
    EXPECT_EQ(ends, 1) << "the end of the frame comes in the same frame as the fixed step";
    runner.world().time().timeScale = 0;
    // This second routine stays at its first wait, so neither counter may move.
    h.startRoutine(h.fixedThenEnd(fixed, ends));
    runner.frames(5);
    EXPECT_EQ(fixed, 1) << "no fixed steps while the time scale is 0";
}
