#include "tests/content/game/GameSceneFixture.hpp"

#include <chrono>
#include <cstdio>

#include <glm/geometric.hpp>

#include "play/enemy/CreatureController.hpp"
#include "play/enemy/Enemy.hpp"
#include "play/food/Carrion.hpp"

using gametest::GameSceneTest;

class AutoplayWins : public GameSceneTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(AutoplayWins, TheMeadowStageByEatingAndThenEndsTheRun) {
    Start({.mapText = gametest::meadowMap(), .seed = GetParam()});
    const int points = Progress::get().points;
    const auto t0 = std::chrono::steady_clock::now();
    const int played = PlayUntilTheEnd(3000);
    std::fprintf(stderr, "won in %d frames, %.1f s\n", played,
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    ASSERT_EQ(controller().outcome(), Controller::Outcome::Won) << "after " << played;
    EXPECT_GE(controller().DNA, 1.0f);
    EXPECT_EQ(Progress::get().mission, 1);
    EXPECT_EQ(Progress::get().points, points + 1);
    frames(1);  // the pilot sees the window in the frame after the winning bite
    const std::string report = ReportText();
    EXPECT_NE(report.find("\"windowText\": \"Stage Completed\""), std::string::npos) << report;
    EXPECT_EQ(autoplay->stats().outcome, "won");
    EXPECT_EQ(autoplay->stats().stagesWon, 1);
    EXPECT_GE(autoplay->stats().foodEaten, 30);

    // The run ends a second of real time after the window opened, once.
    frames(25);
    EXPECT_EQ(quits, 0);
    frames(10);
    EXPECT_EQ(quits, 1);
    frames(60);
    EXPECT_EQ(quits, 1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayWins, ::testing::Values(1u, 2u, 3u));

// The game's own first stage, its map and its enemies, won by the sure pilot: the play-through of
// the executable proves the flow between the scenes on a small map and leaves this win here.
using AutoplayFirstStage = GameSceneTest;
TEST_F(AutoplayFirstStage, IsWonOnTheStagesOwnMap) {
    Start({.seed = 1});
    const int played = PlayUntilTheEnd(9000);
    ASSERT_EQ(controller().outcome(), Controller::Outcome::Won) << "after " << played;
    EXPECT_EQ(Progress::get().mission, 1);
    frames(1);
    EXPECT_EQ(autoplay->stats().stagesWon, 1);
    EXPECT_EQ(autoplay->stats().outcome, "won");
}

// A bigger meat eater of the stage's roster, put in the population's list west of the player
// (between it and the nearest bush, so walking to food would close in).
struct Hunter {
    Enemy* enemy = nullptr;
    Creature* body = nullptr;
};

Hunter placeHunter(CreatureController& population, Player& player, glm::vec3 offset) {
    eng::SceneObject& object = eng::instantiate(*population.meatEnemies[3]);
    Hunter h;
    h.enemy = object.getComponentInChildren<Enemy>();
    h.body = h.enemy;
    if (!h.body) return h;
    h.body->meatEater = true;
    h.body->pertitentSize = player.GetSize() + 2;
    h.body->SetPosition(player.GetPosition() + offset);
    CreatureController::Shared::get().meatEaters.push_back(eng::Ref<Enemy>(h.enemy));
    return h;
}

class AutoplayFlees : public GameSceneTest {
protected:
    // The meadow with the population kept from making enemies of its own.
    CreatureController& StartQuiet() {
        Start({.mapText = gametest::meadowMap()});
        frames(5);
        auto* population = world().findObjectOfType<CreatureController>();
        EXPECT_TRUE(population && population->meatEnemies.size() == 4u);
        population->newCreation = 1e9f;
        return *population;
    }
};

// A creature that can eat the player and stands still is run from, and the report counts it.
TEST_F(AutoplayFlees, ACreatureThatCanEatIt) {
    CreatureController& population = StartQuiet();
    CreatureController::Shared::get().meatEaters.clear();
    const Hunter h = placeHunter(population, player(), {-3, 0, 0});
    ASSERT_TRUE(h.enemy);
    h.body->speed = 0;  // still: the distance is the pilot's alone
    frames(2);
    const std::string report = ReportText();
    EXPECT_NE(report.find("\"count\": 1,"), std::string::npos) << report;
    EXPECT_NE(report.find("\"kinds\": [\"meat\"]"), std::string::npos) << report;
    EXPECT_NE(report.find("\"canEatPlayer\": true"), std::string::npos) << report;

    frames(45);
    EXPECT_GT(glm::distance(player().GetPosition(), h.body->GetPosition()), 7.0f);
    EXPECT_EQ(player().health, 100.0f);
}

// One that chases the player (aimed at its body, moving at its own pace) is kept off: the
// player is not bitten and ends further away than the chase started.
TEST_F(AutoplayFlees, ACreatureThatChasesIt) {
    CreatureController& population = StartQuiet();
    CreatureController::Shared::get().meatEaters.clear();
    const Hunter h = placeHunter(population, player(), {-5, 0, 0});
    ASSERT_TRUE(h.enemy);
    h.enemy->GoEat(*player().carrion);
    frames(1);
    const float start = glm::distance(player().GetPosition(), h.body->GetPosition());
    const std::string report = ReportText();
    EXPECT_NE(report.find("\"chases\": \"player\""), std::string::npos) << report;

    frames(240);
    EXPECT_EQ(player().health, 100.0f);
    EXPECT_GT(glm::distance(player().GetPosition(), h.body->GetPosition()), start);
}

struct PlayOnCase {
    int stage;
    int nextStage;  // the record's stage after the win
    bool backToTheMenu;
};

class AutoplayPlaysOn : public GameSceneTest, public ::testing::WithParamInterface<PlayOnCase> {};

// Asked to play on, the autoplay presses the window's Next with the pointer, as a person does:
// a stage won leads into the next one, the last one back to the menu, where the run ends.
TEST_P(AutoplayPlaysOn, PressesNextAfterAWin) {
    Start({.stage = GetParam().stage, .mapText = gametest::meadowMap(), .playOn = true});
    PlayUntilTheEnd(3000);
    ASSERT_EQ(controller().outcome(), Controller::Outcome::Won);
    EXPECT_EQ(Progress::get().mission, GetParam().nextStage);
    frames(45);
    EXPECT_EQ(autoplay->stats().stagesWon, 1);
    if (GetParam().backToTheMenu) {
        EXPECT_NE(world().activeScene(), content::gameSceneIndex);
        EXPECT_EQ(quits, 1);
    } else {
        EXPECT_EQ(world().activeScene(), content::gameSceneIndex);
        EXPECT_EQ(controller().outcome(), Controller::Outcome::Playing);
        EXPECT_EQ(autoplay->stats().outcome, "running");
        EXPECT_EQ(quits, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, AutoplayPlaysOn,
                         ::testing::Values(PlayOnCase{0, 1, false}, PlayOnCase{79, 79, true}),
                         [](const auto& info) {
                             return "Stage" + std::to_string(info.param.stage);
                         });
