#pragma once
#include <string>

#include "core/SessionState.hpp"
#include "engine/core/Core.hpp"
#include "engine/platform/RewardedVideo.hpp"

// The advertising wrapper's rewarded video: the revival of a lost stage is paid for by one
// watched video. The service is the world's RewardedVideoSystem; without one every request
// fails to load.
//
// One request runs at a time, from RewardVideo until the video fails to load or is closed;
// pressing the revival button again meanwhile does nothing. The service's handlers are
// detached when the request ends and when the wrapper goes, and every handler reaches the
// wrapper and the stage flow through Refs, so a late event never touches a destroyed object.
class Plug : public eng::ComponentOf<Plug> {
public:
    struct Ids {
        std::string applicationId;
        std::string rewardId;
    };
    struct Shared : SessionState<Shared> {
        // Set once by the game's start-up from settings.toml.
        Ids settings;
    };

    std::string rewardId;
    std::string applicationId;

    static constexpr double rewardWaitSeconds = 1.0;

    void awake() override;
    void onDestroy() override;

    void RewardVideo();
    bool IsRequestRunning() const { return requestRunning_; }
    // Brings the end-of-stage window back while the stage still waits for a video.
    static void EnableGameOverWindow();

    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdRewarded();

    eng::Routine CheckingReward();

private:
    eng::RewardedVideo* Service() const;
    void EndRequest();

    bool requestRunning_ = false;
    eng::RoutineId checking_ = 0;
};
