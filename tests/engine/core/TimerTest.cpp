#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/app/HeadlessRunner.hpp"
#include "engine/core/Core.hpp"

using namespace eng;

namespace {

struct Host : ComponentOf<Host> {};

class TimerTest : public ::testing::Test {
protected:
    Host& host(const char* name = "host") { return world.create(name).addComponent<Host>(); }
    HeadlessRunner runner;
    World& world = runner.world();
};

}  // namespace

TEST_F(TimerTest, CallsDueInOneFrameRunByDueTimeThenInTheOrderTheyWereMade) {
    Host& a = host("a");
    Host& b = host("b");
    std::vector<int> fired;
    a.invoke([&] { fired.push_back(30); }, 0.30f);
    b.invoke([&] { fired.push_back(10); }, 0.10f);
    a.invoke([&] { fired.push_back(20); }, 0.20f);
    b.invoke([&] { fired.push_back(11); }, 0.10f);
    world.invoke(
        nullptr, [&] { fired.push_back(12); }, 0.10f);
    world.step(0.3f);  // one long frame: all of them come due together
    EXPECT_EQ(fired, (std::vector<int>{10, 11, 12, 20, 30}));
}

// Delays beyond a few seconds wait apart from the near ones; they must keep their place both
// frame by frame and when one long frame makes them all due together.
TEST_F(TimerTest, LongAndShortDelaysKeepTheirOrderAndTimes) {
    const float delays[] = {12.25f, 0.5f, 4.5f, 30.0f, 3.9f, 10.0f};
    for (bool oneLongFrame : {false, true}) {
        SCOPED_TRACE(oneLongFrame ? "one long frame" : "frame by frame");
        Host& a = host();
        const double start = world.time().time;
        std::vector<float> fired;
        for (float d : delays)
            a.invoke(
                [&, d] {
                    fired.push_back(d);
                    EXPECT_GE(world.time().time - start, d - 1e-4);
                    if (!oneLongFrame) {
                        EXPECT_LT(world.time().time - start, d + 0.034);
                    }
                },
                d);
        if (oneLongFrame) {
            world.time().maximumDeltaTime = 40;
            world.step(31);
            world.time().maximumDeltaTime = Time{}.maximumDeltaTime;
        } else {
            runner.seconds(31);
        }
        EXPECT_EQ(fired, (std::vector<float>{0.5f, 3.9f, 4.5f, 10.0f, 12.25f, 30.0f}));
        world.destroyImmediate(a.object());
    }
}

TEST_F(TimerTest, CancellingDropsOnlyThatComponentsEarlierCalls) {
    Host& a = host("a");
    Host& b = host("b");
    std::vector<char> fired;
    a.invoke([&] { fired.push_back('x'); }, 0.1f);
    b.invoke([&] { fired.push_back('b'); }, 0.1f);
    a.cancelInvokes();
    a.invoke([&] { fired.push_back('y'); }, 0.2f);
    runner.seconds(0.5);
    EXPECT_EQ(fired, (std::vector<char>{'b', 'y'}));
    EXPECT_EQ(world.pendingTimers(), 0u);
}

TEST_F(TimerTest, ACallMadeWhileCallsFireRunsFromTheNextFrame) {
    Host& a = host();
    int calls = 0;
    std::function<void()> again = [&] {
        ++calls;
        a.invoke(again, 0);
    };
    a.invoke(again, 0);
    runner.frames(3);
    EXPECT_EQ(calls, 3);
}

TEST_F(TimerTest, DelayedDestroysGoAtTheirOwnTimes) {
    // Shuffled delays, so the due order differs from the order they were made in; odd ones
    // destroy the object, even ones only its component.
    std::vector<int> tenths(12);
    for (int i = 0; i < 12; ++i)
        tenths[i] = i + 1;
    std::shuffle(tenths.begin(), tenths.end(), std::mt19937(7));
    std::vector<Ref<Object>> doomed;
    for (int t : tenths) {
        SceneObject& o = world.create("o");
        Host& h = o.addComponent<Host>();
        const float delay = t * 0.1f - 0.05f;
        if (t % 2) {
            doomed.emplace_back(&o);
            world.destroy(o, delay);
        } else {
            doomed.emplace_back(&h);
            world.destroy(h, delay);
        }
    }
    // One destroyed early by other means leaves a harmless timer behind.
    world.destroyImmediate(*world.roots().front());
    for (int step = 1; step <= 12; ++step) {
        runner.seconds(0.1);
        for (size_t i = 1; i < tenths.size(); ++i)
            EXPECT_EQ(static_cast<bool>(doomed[i]), tenths[i] > step)
                << "delay " << tenths[i] << " tenths, after " << step << " tenths";
    }
    EXPECT_EQ(world.pendingTimers(), 0u);
    const auto evens =
        std::count_if(tenths.begin() + 1, tenths.end(), [](int t) { return t % 2 == 0; });
    EXPECT_EQ(world.objectCount(), static_cast<size_t>(evens))
        << "the even ones keep their objects";
}

// A component that keeps cancelling long waits must not keep growing the queue.
TEST_F(TimerTest, CancelledCallsDoNotPileUp) {
    Host& a = host();
    for (int i = 0; i < 5000; ++i) {
        a.invoke([] {}, 60.0f);
        a.cancelInvokes();
    }
    EXPECT_LT(world.pendingTimers(), 1000u);
}
