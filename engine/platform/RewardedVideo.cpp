/*
 * Plays the part of an ad service with a small state machine driven by advance(), which counts
 * down either the loading time or the showing time. State changes happen at once, while the
 * matching events wait in a queue until dispatch() runs the handlers. The system at the end ties
 * both to the frame.
 */
#include "engine/platform/RewardedVideo.hpp"

#include <spdlog/spdlog.h>

#include "engine/core/World.hpp"

namespace eng {

RewardedVideo::RewardedVideo(std::function<bool()> reachable)
    : RewardedVideo(std::move(reachable), Timings{}) {}

RewardedVideo::RewardedVideo(std::function<bool()> reachable, Timings timings)
    : reachable_(std::move(reachable)), timings_(timings) {}

void RewardedVideo::initialize(const std::string& applicationId) {
    applicationId_ = applicationId;
    if (state_ == State::Uninitialized) state_ = State::Idle;
}

void RewardedVideo::setHandlers(Handlers handlers) {
    handlers_ = std::move(handlers);
}

void RewardedVideo::fail(std::string message) {
    spdlog::info("rewarded video: failed to load: {}", message);
    // The handler is looked up at delivery, so one set after the failure but before dispatch()
    // still gets the message.
    events_.post([this, message = std::move(message)] {
        if (handlers_.failedToLoad) handlers_.failedToLoad(message);
    });
}

void RewardedVideo::loadAd(const AdRequest&, const std::string& unitId) {
    switch (state_) {
        case State::Uninitialized:
            return fail("the service is not initialised");
        case State::Loading:
        case State::Loaded:
            return;  // the video on its way (or ready) serves this request too
        case State::Showing:
            spdlog::info("rewarded video: a load was asked while a video is showing");
            return;
        case State::Idle:
            break;
    }
    if (unitId.empty()) return fail("no unit id");
    // Without a reachability callback the network counts as present. A refusal here leaves the
    // state Idle, so a later loadAd() can try again.
    if (reachable_ && !reachable_()) return fail("no network connection");
    unitId_ = unitId;
    loading_ = timings_.loadSeconds;
    state_ = State::Loading;
    // A zero loading time finishes within this call instead of waiting for the next frame.
    if (loading_ <= 0) advance(0);
}

void RewardedVideo::show() {
    if (state_ != State::Loaded) {
        spdlog::info("rewarded video: show was asked with no video loaded");
        return;
    }
    state_ = State::Showing;
    countdown_ = timings_.countdownSeconds;
    rewardEarned_ = false;
    events_.post([this] {
        if (handlers_.opened) handlers_.opened();
    });
    if (countdown_ <= 0) advance(0);
}

void RewardedVideo::close() {
    if (state_ != State::Showing) return;
    state_ = State::Idle;
    countdown_ = 0;
    events_.post([this] {
        if (handlers_.closed) handlers_.closed();
    });
}

void RewardedVideo::advance(double realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    if (state_ == State::Loading) {
        loading_ -= realSeconds;
        // With 1.0 second to load and steps of 0.4, the rest goes 0.6, 0.2, -0.2, so the third
        // step ends the loading.
        if (loading_ <= 0) {
            if (reachable_ && !reachable_()) {
                state_ = State::Idle;
                return fail("the network went away while loading");
            }
            state_ = State::Loaded;
        }
    } else if (state_ == State::Showing && !rewardEarned_) {
        countdown_ -= realSeconds;
        if (countdown_ <= 0) {
            countdown_ = 0;
            // Stops later steps from posting the reward again while the video stays open.
            rewardEarned_ = true;
            events_.post([this] {
                if (handlers_.rewarded) handlers_.rewarded(Reward{});
            });
            // The reward is posted before close() posts its event, so handlers see rewarded first,
            // then closed.
            if (timings_.autoClose) close();
        }
    }
}

void RewardedVideoSystem::endFrame(World& world) {
    // Timers go first, so an event they cause is delivered in this same frame.
    service_.advance(world.time().unscaledDeltaTime);
    service_.dispatch();
}

}  // namespace eng
