/*
 * Plays stages to their end and checks what each ending leaves behind: the window and its text,
 * the time scale, the shared game flags, the stored record and the next scene. Wins come from
 * adding DNA, defeats from taking health, and pauses from the Escape key or a direct call. The
 * first outcome has to stand, so several tests go on hitting a finished stage and expect no
 * change.
 */
#include "core/Scene.hpp"
#include "record/ProgressKeys.hpp"
#include "tests/play/stage/StageFixture.hpp"

TEST_F(StageTest, DnaOfExactlyOneWinsOnceAndAdvancesTheStage) {
    Build(3);
    const int points = Progress::get().points;
    // SetDNA adds to what is there. Two halves make exactly 1 in floating point, so this tests
    // that the limit itself wins.
    controller->SetDNA(0.5f);
    EXPECT_FALSE(window->activeSelf());
    controller->SetDNA(0.5f);
    EXPECT_TRUE(window->activeSelf());
    EXPECT_EQ(windowText->text, "Stage Completed");
    EXPECT_FALSE(revive->activeSelf());
    EXPECT_FALSE(pauseIcon->activeSelf());
    EXPECT_TRUE(Info::get().gameOver);
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_EQ(Progress::get().mission, 4);
    EXPECT_EQ(Progress::get().points, points + 1);
    // Read from the store and not from Progress, to show that the win was saved at once.
    EXPECT_EQ(store->getInt(progress_detail::key("ms")), 4);

    // A second bite in the same step and a death afterwards change nothing.
    controller->SetDNA(0.3f);
    player->SetHealth(-1000);
    EXPECT_EQ(Progress::get().mission, 4);
    EXPECT_EQ(Progress::get().points, points + 1);
    EXPECT_EQ(windowText->text, "Stage Completed");
    EXPECT_EQ(controller->outcome(), Controller::Outcome::Won);

    // Leaving has to clear the flags and start time again, as both were set when the window
    // opened.
    controller->Restart();
    EXPECT_EQ(Scene::get().current, SceneName::Game);
    EXPECT_FALSE(Info::get().gameOver);
    EXPECT_FALSE(Info::get().pause);
    EXPECT_EQ(TimeScale(), 1);
}

TEST_F(StageTest, WinningTheLastStageStaysThereAndRestartGoesToTheMenu) {
    // Stage 79 is the last of 80, so a win has no next stage: the record and the points stay, and
    // Restart leads to the menu instead of the game.
    Build(79);
    const int points = Progress::get().points;
    controller->SetDNA(1.0f);
    EXPECT_EQ(windowText->text, "Last Level Reached");
    EXPECT_TRUE(controller->gameComplited);
    EXPECT_EQ(Progress::get().mission, 79);
    EXPECT_EQ(Progress::get().points, points);
    controller->Restart();
    EXPECT_EQ(Scene::get().current, SceneName::Menu);
}

TEST_F(StageTest, TheOtherWaysOut) {
    Build(0);
    // Paused first, so that the way out has a pause and a stopped clock to undo.
    controller->Pause();
    controller->LoadEditorScene();
    EXPECT_EQ(Scene::get().current, SceneName::CreatureEditor);
    EXPECT_FALSE(Info::get().pause);
    EXPECT_EQ(TimeScale(), 1);
    controller->Quit();
    EXPECT_EQ(Scene::get().current, SceneName::Menu);
}

TEST_F(StageTest, EscapePausesAndResumesButNotWhileTheWindowIsOpen) {
    Build(0);
    Press(eng::Key::Escape);
    EXPECT_TRUE(Info::get().pause);
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_FALSE(pauseIcon->activeSelf());
    Press(eng::Key::Escape);
    EXPECT_FALSE(Info::get().pause);
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_TRUE(pauseIcon->activeSelf());

    controller->Defeat();
    Press(eng::Key::Escape);
    // Time is stopped by the window here, not by a pause, so a time scale of 0 alone does not mean
    // that the game is paused.
    EXPECT_FALSE(Info::get().pause);
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_EQ(TimeScale(), 0);
}

TEST_F(StageTest, APauseIconThatIsNotThereIsLeftAlone) {
    Build(0);
    // Pausing and ending a stage both switch the icon, so each of these calls has to cope with its
    // absence.
    controller->pauseIcon = nullptr;
    controller->Pause();
    controller->Pause();
    controller->Defeat();
    EXPECT_TRUE(window->activeSelf());
}

TEST_F(StageTest, DefeatOffersTheRevivalOnlyOnlineAndOnce) {
    struct Case {
        bool online, reviveUsed, offered;
    } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.online << k.reviveUsed);
        // Each case differs in what can withhold the button. The third is online again, so there
        // only reviveUsed can do it.
        online = k.online;
        Build(0);
        controller->reviveUsed = k.reviveUsed;
        player->SetHealth(-1000);
        EXPECT_TRUE(window->activeSelf());
        EXPECT_EQ(windowText->text, "Game Over");
        EXPECT_TRUE(Info::get().gameOver);
        EXPECT_EQ(TimeScale(), 0);
        EXPECT_EQ(revive->activeSelf(), k.offered);
        controller->OnSceneQuit();
    }
}

TEST_F(StageTest, ADeathWhileTheWindowIsOpenDoesNotReopenIt) {
    Build(0);
    player->SetHealth(-1000);
    controller->RewardVideo();  // waiting for the video: the window is hidden
    // No frame has run since the press, so the request is still open. A second defeat here would
    // put the window over the loading text.
    player->SetHealth(-10);
    EXPECT_FALSE(window->activeSelf());
    EXPECT_TRUE(loading->activeSelf());
}

TEST_F(StageTest, AnEnemySoundLastsItsLength) {
    Build(0);
    controller->PlayEnemySound({4, 6, -1});
    eng::SceneObject* sound = world().find("EnemySound");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->node().position(), glm::vec3(4, 6, -1));
    eng::Ref<eng::SceneObject> played(sound);
    runner.seconds(0.36);
    // Alive after 0.36 s and gone after 0.41 s, so the sound's life ends between the two.
    EXPECT_TRUE(played);
    runner.seconds(0.05);
    EXPECT_FALSE(played);
}
