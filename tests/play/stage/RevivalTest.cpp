/*
 * Takes a lost stage through its revival: the press swaps the window for the loading text, the
 * video loads and shows, and its reward sets the stage playing again. Further tests break that
 * path at one point, by a lost network, a missing wrapper, an early close or a destroyed object,
 * and check what the player is left with. Lose() gives the usual starting point, and the online
 * flag and the video's close() steer what follows while frames run.
 */
#include "tests/play/stage/StageFixture.hpp"

// A defeated player with 40 stamina, the window open.
class RevivalTest : public StageTest {
protected:
    // Returns void because the ASSERT macros of GoogleTest need that. Stamina falls from 100 to
    // 40, so a later 140 means exactly one revival.
    void Lose() {
        Build(0);
        player->SetStamina(-60);
        player->SetHealth(-1000);
        ASSERT_EQ(controller->outcome(), Controller::Outcome::Lost);
        ASSERT_FLOAT_EQ(player->stamina, 40);
    }
    // Both halves count: a request hides the window and shows the loading text, and a failed one
    // has to undo both.
    bool WindowBack() const { return window->activeSelf() && !loading->activeSelf(); }
};

TEST_F(RevivalTest, AWatchedVideoRevivesWithFullHealthAndAHundredMoreStamina) {
    Lose();
    controller->RewardVideo();
    EXPECT_FALSE(window->activeSelf());
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_EQ(video.unitId(), "test-unit");
    EXPECT_EQ(video.applicationId(), "test-app");
    ASSERT_TRUE(FramesUntil([&] { return video.state() == eng::RewardedVideo::State::Showing; }));
    ASSERT_TRUE(FramesUntil([&] { return controller->outcome() == Controller::Outcome::Playing; }));
    // 40 + 100 goes past the 100 that fills the bar, so the stamina itself is not capped while the
    // fill below stops at 1.
    EXPECT_FLOAT_EQ(player->stamina, 140);
    EXPECT_FLOAT_EQ(player->health, player->maxHealth);
    EXPECT_FLOAT_EQ(ui->staminaBar.image->fillAmount, 1);
    EXPECT_FLOAT_EQ(ui->healthBar.image->fillAmount, 1);
    EXPECT_TRUE(controller->reviveUsed);
    EXPECT_FALSE(Info::get().gameOver);
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_FALSE(window->activeSelf());
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_TRUE(pauseIcon->activeSelf());

    // The window's 1-second fallback finds the stage going on and leaves it alone.
    frames(36);
    // At 30 frames a second the 36 frames are 1.2 s, enough for the fallback's second to pass.
    EXPECT_FALSE(window->activeSelf());
    video.close();
    frames(1);
    EXPECT_FALSE(plug->IsRequestRunning());

    // The second defeat of the stage has no revival.
    player->SetHealth(-1000);
    // The window opens again, but reviveUsed is set by now and keeps the button hidden although
    // the network is there.
    EXPECT_TRUE(window->activeSelf());
    EXPECT_FALSE(revive->activeSelf());
}

TEST_F(RevivalTest, OfflineThePressBringsTheWindowBackAtOnce) {
    Lose();
    // The network goes after the defeat, so the button was already on offer. No frame runs between
    // the press and the checks, so the window has to be back when the call returns.
    online = false;
    controller->RewardVideo();
    EXPECT_TRUE(WindowBack());
    EXPECT_EQ(video.state(), eng::RewardedVideo::State::Idle);
    EXPECT_FALSE(plug->IsRequestRunning());
}

TEST_F(RevivalTest, AFailedLoadBringsTheWindowBackAndAllowsAnotherTry) {
    Lose();
    controller->RewardVideo();
    online = false;  // the network goes away while the video loads
    ASSERT_TRUE(FramesUntil([&] { return WindowBack(); }));
    // A load that fails does not use up the revival, so the button stays and the next press starts
    // a new load.
    EXPECT_TRUE(revive->activeSelf());
    EXPECT_FALSE(plug->IsRequestRunning());
    EXPECT_EQ(controller->outcome(), Controller::Outcome::Lost);

    online = true;
    controller->RewardVideo();
    EXPECT_EQ(video.state(), eng::RewardedVideo::State::Loading);
    ASSERT_TRUE(FramesUntil([&] { return controller->outcome() == Controller::Outcome::Playing; }));
}

TEST_F(RevivalTest, WithoutAServiceTheVideoFailsToLoad) {
    Lose();
    Library::get().plug = nullptr;
    controller->RewardVideo();  // no wrapper: the window stays as it is
    EXPECT_TRUE(WindowBack());
}

TEST_F(RevivalTest, ASecondPressWhileTheRequestRunsIsIgnored) {
    Lose();
    controller->RewardVideo();
    ASSERT_TRUE(FramesUntil([&] { return video.state() == eng::RewardedVideo::State::Showing; }));
    controller->RewardVideo();
    // Goes past the controller, so the wrapper itself has to refuse a second request while one is
    // running.
    plug->RewardVideo();
    EXPECT_FALSE(window->activeSelf());
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_EQ(video.state(), eng::RewardedVideo::State::Showing);
    ASSERT_TRUE(FramesUntil([&] { return controller->outcome() == Controller::Outcome::Playing; }));
    EXPECT_FLOAT_EQ(player->stamina, 140);  // revived once
}

TEST_F(RevivalTest, ClosingTheVideoEarlyBringsTheWindowBackWithoutReward) {
    Lose();
    controller->RewardVideo();
    ASSERT_TRUE(FramesUntil([&] { return video.state() == eng::RewardedVideo::State::Showing; }));
    // The close comes before the reward. The request ends within a frame, but the window is back
    // only after the wait below.
    video.close();
    frames(1);
    EXPECT_FALSE(plug->IsRequestRunning());
    // The routine's 1-second wait after the show brings the window back.
    ASSERT_TRUE(FramesUntil([&] { return WindowBack(); }));
    EXPECT_EQ(controller->outcome(), Controller::Outcome::Lost);
    EXPECT_TRUE(revive->activeSelf());
}

TEST_F(RevivalTest, ALateRewardNeverReachesADestroyedControllerOrWrapper) {
    struct Case {
        bool destroyController;
    } cases[] = {{true}, {false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.destroyController);
        Lose();
        controller->RewardVideo();
        ASSERT_TRUE(
            FramesUntil([&] { return video.state() == eng::RewardedVideo::State::Showing; }));
        // The Ref turns false once its object is destroyed, so the checks below go through it and
        // not through the raw controller pointer.
        eng::Ref<Controller> flow(controller);
        if (k.destroyController)
            world().destroy(controller->object());
        else
            world().destroy(*plugObject);
        frames(1);
        // The countdown ends and the close comes: nothing is left to hear them.
        frames(30);  // real time: the time scale is still 0
        video.close();
        frames(2);
        EXPECT_EQ(bool(flow), !k.destroyController);
        if (flow) {
            EXPECT_EQ(flow->outcome(), Controller::Outcome::Lost);
        }
        // The player is destroyed in neither case, so its stamina can show that no reward arrived.
        EXPECT_FLOAT_EQ(player->stamina, 40);
        if (flow) flow->OnSceneQuit();
    }
}

TEST_F(RevivalTest, ARewardAfterAWinChangesNothing) {
    Build(0);
    controller->SetDNA(1);
    // Called directly, without a video: the outcome Won has to stop the revival, so the window
    // stays open and time stays at 0.
    controller->ResumeGame();
    EXPECT_EQ(controller->outcome(), Controller::Outcome::Won);
    EXPECT_TRUE(window->activeSelf());
    EXPECT_FALSE(controller->reviveUsed);
    EXPECT_EQ(TimeScale(), 0);
}
