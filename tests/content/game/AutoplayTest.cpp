#include "tests/content/game/GameSceneFixture.hpp"

#include <chrono>
#include <cstdio>

#include <glm/geometric.hpp>

#include "play/enemy/CreatureController.hpp"

using gametest::GameSceneTest;

class AutoplayWins : public GameSceneTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(AutoplayWins, TheMeadowStageByEatingAndThenEndsTheRun) {
    Start({.mapText = gametest::meadowMap(), .seed = GetParam()});
    const int points = Progress::points;
    const auto t0 = std::chrono::steady_clock::now();
    const int played = PlayUntilTheEnd(3000);
    std::fprintf(stderr, "won in %d frames, %.1f s\n", played,
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    ASSERT_EQ(controller().outcome(), Controller::Outcome::Won) << "after " << played;
    EXPECT_GE(controller().DNA, 1.0f);
    EXPECT_EQ(Progress::mission, 1);
    EXPECT_EQ(Progress::points, points + 1);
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

// A bigger meat eater in the population's list (a roster body standing in for an enemy) is
// fled, and the report counts it.
TEST_F(GameSceneTest, TheAutoplayRunsFromACreatureThatCanEatIt) {
    Start({.mapText = gametest::meadowMap()});
    frames(5);
    auto* population = world().findObjectOfType<CreatureController>();
    ASSERT_TRUE(population && population->meatEnemies.size() == 4u);
    eng::SceneObject& hunter = eng::instantiate(*population->meatEnemies[3]);
    auto* body = hunter.getComponentInChildren<Creature>();
    ASSERT_TRUE(body);
    body->meatEater = true;
    body->pertitentSize = player().GetSize() + 2;
    const glm::vec3 at = player().GetPosition();
    // West of the player, between it and the nearest bush: walking to food would close in.
    body->SetPosition(at - glm::vec3(3, 0, 0));
    eng::Ref<Enemy> listed;
    listed.handleSlot() = body->handle();
    CreatureController::meatEaters.push_back(listed);
    frames(2);
    const std::string report = ReportText();
    EXPECT_NE(report.find("\"count\": 1,"), std::string::npos) << report;
    EXPECT_NE(report.find("\"kinds\": [\"meat\"]"), std::string::npos) << report;

    frames(45);
    EXPECT_GT(glm::distance(player().GetPosition(), body->GetPosition()), 7.0f);
    CreatureController::meatEaters.clear();
}
