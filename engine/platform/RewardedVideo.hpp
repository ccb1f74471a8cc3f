#pragma once
#include <functional>
#include <string>

#include "engine/core/System.hpp"
#include "engine/platform/MainThreadQueue.hpp"

namespace eng {

// A rewarded-video advertising service with the interface of the real ones, played locally:
// a "sponsored break" with a countdown, no network traffic and no third-party code.
//
//   Uninitialized --initialize--> Idle --loadAd--> Loading --(loadSeconds)--> Loaded
//   Loaded --show--> Showing: opened; countdown runs in real time; at 0: rewarded
//   Showing --close--> Idle: closed (closing before the countdown ends earns nothing)
//
// Loading fails (failed to load) when the service is not initialised, the unit id is empty or
// the network is unreachable at the start or at the end of loading. Every event is queued and
// delivered by dispatch() on the main thread, never from inside the call that caused it.
//
// Drawing is not done here: a drawing layer reads state(), countdownRemaining() and
// rewardEarned() while Showing, draws the break and its close button, and calls close().
class RewardedVideo {
public:
    enum class State { Uninitialized, Idle, Loading, Loaded, Showing };

    struct Timings {
        double loadSeconds = 1.0;
        double countdownSeconds = 5.0;
        bool autoClose = false;  // close by itself when the countdown ends (headless runs)
    };
    struct AdRequest {};  // the default request
    struct Reward {
        std::string type = "reward";
        double amount = 1;
    };
    struct Handlers {
        std::function<void()> opened;
        std::function<void()> closed;
        std::function<void(const std::string& message)> failedToLoad;
        std::function<void(const Reward&)> rewarded;
    };

    explicit RewardedVideo(std::function<bool()> reachable);
    RewardedVideo(std::function<bool()> reachable, Timings timings);

    void initialize(const std::string& applicationId);
    // Replaces the handlers, so attaching them again for a new request never doubles an event.
    void setHandlers(Handlers handlers);
    void loadAd(const AdRequest& request, const std::string& unitId);
    bool isLoaded() const { return state_ == State::Loaded; }
    void show();
    void close();

    // Moves the timers on by real (unscaled) time. Main thread.
    void advance(double realSeconds);
    // Delivers the queued events. Main thread.
    size_t dispatch() { return events_.drain(); }

    State state() const { return state_; }
    double countdownRemaining() const { return state_ == State::Showing ? countdown_ : 0.0; }
    bool rewardEarned() const { return rewardEarned_; }
    const std::string& applicationId() const { return applicationId_; }
    const std::string& unitId() const { return unitId_; }
    const Timings& timings() const { return timings_; }

private:
    void fail(std::string message);

    std::function<bool()> reachable_;
    Timings timings_;
    Handlers handlers_;
    MainThreadQueue events_;
    State state_ = State::Uninitialized;
    std::string applicationId_;
    std::string unitId_;
    double loading_ = 0;
    double countdown_ = 0;
    bool rewardEarned_ = false;
};

// Runs the service's timers and delivers its events once a frame, after the frame's routines.
class RewardedVideoSystem : public System {
public:
    explicit RewardedVideoSystem(RewardedVideo& service) : service_(service) {}
    RewardedVideo& service() { return service_; }
    void endFrame(World& world) override;

private:
    RewardedVideo& service_;
};

}  // namespace eng
