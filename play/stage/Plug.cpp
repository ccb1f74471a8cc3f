/*
 * Carries a revival request from the button to the paid video. RewardVideo attaches the handlers,
 * starts the load and leaves CheckingReward to show the video once it is ready. A reward resumes
 * the stage through the Controller, while a failure or an unpaid video puts the end window back.
 * requestRunning_ spans the request, and checking_ holds the waiting routine so that a failure can
 * stop it.
 */
#include "play/stage/Plug.hpp"

#include <spdlog/spdlog.h>

#include "core/Library.hpp"
#include "engine/audio/Audio.hpp"
#include "play/stage/Connection.hpp"
#include "play/stage/Controller.hpp"

eng::RewardedVideo* Plug::Service() const {
    auto* system = world().system<eng::RewardedVideoSystem>();
    return system ? &system->service() : nullptr;
}

void Plug::awake() {
    Library::get().plug = this;
    rewardId = Shared::get().settings.rewardId;
    applicationId = Shared::get().settings.applicationId;
    if (eng::RewardedVideo* service = Service()) service->initialize(applicationId);
}

void Plug::onDestroy() {
    // Without this the service would keep handlers for a wrapper that is gone.
    if (requestRunning_) EndRequest();
}

void Plug::EndRequest() {
    requestRunning_ = false;
    if (eng::RewardedVideo* service = Service()) service->setHandlers({});
}

void Plug::RewardVideo() {
    if (requestRunning_) return;
    eng::RewardedVideo* service = Service();
    if (!service || !Connection::Available()) {
        if (!service) spdlog::info("rewarded video: no service in this game");
        // The Controller has already hidden its window, so it has to come back here when no
        // request can start.
        EnableGameOverWindow();
        return;
    }
    // The handlers run from the service's event delivery; each one looks its wrapper up again,
    // so none outlives it, and none is called once detached.
    const eng::Ref<Plug> self(this);
    service->setHandlers({
        [self] {
            if (Plug* p = self.get()) p->HandleOnAdOpened();
        },
        [self] {
            if (Plug* p = self.get()) p->HandleOnAdClosed();
        },
        [self](const std::string& message) {
            if (Plug* p = self.get()) p->HandleOnAdFailedToLoad(message);
        },
        [self](const eng::RewardedVideo::Reward&) {
            if (Plug* p = self.get()) p->HandleOnAdRewarded();
        },
    });
    requestRunning_ = true;
    service->loadAd({}, rewardId);
    checking_ = startRoutine(CheckingReward());
}

// The wait after showing runs in real time, because a lost stage holds the time scale at 0 and a
// scaled wait would never end.
eng::Routine Plug::CheckingReward() {
    eng::RewardedVideo* service = Service();
    if (!service) co_return;
    co_await eng::waitWhile([service] { return !service->isLoaded(); });
    service->show();
    // A video closed before it paid, or still showing, leaves the window to come back here.
    co_await eng::waitRealtime(rewardWaitSeconds);
    checking_ = 0;
    EnableGameOverWindow();
}

void Plug::EnableGameOverWindow() {
    Controller* controller = Library::get().controller.get();
    // An active loading text marks a stage still waiting; ResumeGame hides it, so a late call
    // can't reopen the window over a revived stage.
    if (!controller || !controller->loadingText || !controller->loadingText->activeSelf()) return;
    if (controller->gameOver) controller->gameOver->setActive(true);
    controller->loadingText->setActive(false);
}

void Plug::HandleOnAdOpened() {
    if (auto* audio = world().system<eng::Audio>()) audio->pauseAll();
}

void Plug::HandleOnAdClosed() {
    if (auto* audio = world().system<eng::Audio>()) audio->resumeAll();
    // The routine keeps running here, so a video closed early without a reward still gets the
    // window back.
    EndRequest();
}

void Plug::HandleOnAdFailedToLoad(const std::string& message) {
    spdlog::info("rewarded video: {}", message);
    // The routine would wait for a video that never comes.
    if (checking_) stopRoutine(checking_);
    checking_ = 0;
    EndRequest();
    EnableGameOverWindow();
}

void Plug::HandleOnAdRewarded() {
    if (Controller* controller = Library::get().controller.get()) controller->ResumeGame();
}
