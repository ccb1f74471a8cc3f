/*
 * Drives a rewarded video through loading, showing, reward and closing, and checks which events
 * come out and in what order. The tests move the clock with advance() and deliver events with
 * dispatch(), so nothing sleeps or waits on real time. The fixture's handlers append to one list,
 * which lets a single comparison cover order and count. The final case takes the main thread queue
 * by itself.
 */
#include "engine/platform/RewardedVideo.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "engine/platform/MainThreadQueue.hpp"

using eng::RewardedVideo;
using State = RewardedVideo::State;

namespace {
struct RewardedVideoTest : ::testing::Test {
    bool online = true;
    std::vector<std::string> events;
    // One second to load, a five second countdown, and no closing by itself. The lambda reads the
    // member at each call, so a test can cut the network halfway through.
    RewardedVideo video{[this] { return online; }, RewardedVideo::Timings{1.0, 5.0, false}};

    RewardedVideoTest() {
        video.setHandlers({[this] { events.push_back("opened"); },
                           [this] { events.push_back("closed"); },
                           [this](const std::string&) { events.push_back("failed"); },
                           [this](const RewardedVideo::Reward&) { events.push_back("rewarded"); }});
    }
    // Steps by 1/30 s and dispatches after each step. The small slack keeps rounding in the sum
    // from adding a step: run(2.0) makes 60 steps, not 61.
    void run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 30) {
            video.advance(1.0 / 30);
            video.dispatch();
        }
    }
};
}  // namespace

TEST_F(RewardedVideoTest, LoadShowCountdownRewardClose) {
    video.initialize("app");
    video.loadAd({}, "unit");
    EXPECT_EQ(video.state(), State::Loading);
    run(0.9);
    EXPECT_FALSE(video.isLoaded());
    run(0.2);
    EXPECT_TRUE(video.isLoaded());
    video.show();
    EXPECT_TRUE(events.empty());  // events wait for the main thread's dispatch
    video.dispatch();
    EXPECT_EQ(events, std::vector<std::string>{"opened"});
    EXPECT_EQ(video.state(), State::Showing);
    run(2.0);
    EXPECT_NEAR(video.countdownRemaining(), 3.0, 0.05);
    EXPECT_FALSE(video.rewardEarned());
    // 2.0 + 3.1 = 5.1 s shown, just past the five second countdown.
    run(3.1);
    EXPECT_TRUE(video.rewardEarned());
    EXPECT_EQ(video.state(), State::Showing);  // until the close button
    video.close();
    video.dispatch();
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "rewarded", "closed"}));
    EXPECT_EQ(video.state(), State::Idle);
    EXPECT_FALSE(video.isLoaded());  // a video is shown once
}

TEST_F(RewardedVideoTest, ClosingEarlyEarnsNothing) {
    video.initialize("app");
    video.loadAd({}, "unit");
    run(1.1);
    video.show();
    run(1.0);
    video.close();
    // Far longer than the rest of the countdown, so a reward still pending after the close would
    // turn up in the list.
    run(10);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed"}));
}

TEST_F(RewardedVideoTest, FailsToLoadOfflineUninitialisedOrWithoutUnit) {
    video.loadAd({}, "unit");  // not initialised
    video.dispatch();
    video.initialize("app");
    video.loadAd({}, "");
    video.dispatch();
    online = false;
    video.loadAd({}, "unit");
    video.dispatch();
    EXPECT_EQ(events, (std::vector<std::string>{"failed", "failed", "failed"}));
    EXPECT_EQ(video.state(), State::Idle);

    online = true;  // the network goes away while loading
    video.loadAd({}, "unit");
    online = false;
    // Runs past the one second load time: being online when loadAd was called is not enough.
    run(1.5);
    EXPECT_EQ(events.back(), "failed");
    EXPECT_EQ(video.state(), State::Idle);
    video.show();  // nothing loaded: nothing happens
    video.dispatch();
    EXPECT_EQ(events.size(), 4u);
}

TEST(RewardedVideo, HandlersAttachedAgainDoNotDoubleEvents) {
    // With a load time of 0 the video is ready straight after loadAd, without any advance.
    RewardedVideo quick([] { return true; }, RewardedVideo::Timings{0, 0.5, true});
    quick.initialize("app");
    int rewards = 0, closes = 0;
    for (int attempt = 0; attempt < 3; ++attempt)  // as each press of a revival button does
        quick.setHandlers(
            {{}, [&] { ++closes; }, {}, [&](const RewardedVideo::Reward&) { ++rewards; }});
    quick.loadAd({}, "unit");
    EXPECT_TRUE(quick.isLoaded());
    quick.show();
    quick.advance(0.6);  // closes by itself after the countdown
    quick.dispatch();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(quick.state(), RewardedVideo::State::Idle);
}

TEST(MainThreadQueue, RunsPostsFromOtherThreadsInOrderOnDrain) {
    eng::MainThreadQueue queue;
    std::vector<int> seen;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            queue.post([&seen, i] { seen.push_back(i); });
    });
    // Joining first means all 100 posts are queued, so an empty list proves that post() runs
    // nothing itself. The calls run in drain() on this thread, which is why the list needs no
    // lock.
    worker.join();
    EXPECT_TRUE(seen.empty());
    // A call that posts again runs on the next drain, not this one.
    queue.post([&] { queue.post([&] { seen.push_back(-1); }); });
    // The 100 posts of the worker plus the outer call; the inner one is left for the next drain.
    EXPECT_EQ(queue.drain(), 101u);
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(seen[i], i);
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(seen.back(), -1);
    EXPECT_TRUE(queue.empty());
}
