/*
 * Runs the Game scene frame by frame and checks how a stage is lost, paused and steered. Each test
 * calls Start first, advances the scene with frames, and then reads the controller, the player or
 * the Info state. The defeat test runs once for each network state, while the other tests feed
 * keys through the fixture's input.
 */
#include "tests/content/game/GameSceneFixture.hpp"

#include <glm/geometric.hpp>

#include "engine/ui/Text.hpp"

using gametest::GameSceneTest;

namespace {

// An empty reference counts as not shown, so EXPECT_FALSE(shown(...)) holds for a window that was
// never set as well as for one that is switched off.
bool shown(const eng::Ref<eng::SceneObject>& o) {
    return o && o->activeInHierarchy();
}

// Searches only the direct children of the gameOver object and returns null when none has the
// name. It ignores whether the button is active, since that is what the defeat test compares.
eng::SceneObject* revive(Controller& c) {
    for (eng::Node* n : c.gameOver->node().children())
        if (n->object().name() == "Revive") return &n->object();
    return nullptr;
}

}  // namespace

struct DefeatCase {
    bool online;
    bool reviveShown;
};

class Defeat : public GameSceneTest, public ::testing::WithParamInterface<DefeatCase> {};

TEST_P(Defeat, HealthRunOutEndsTheStageWithGameOver) {
    Start({.autoplay = true, .online = GetParam().online});
    frames(30);
    player().SetHealth(-player().health);
    frames(2);
    EXPECT_EQ(controller().outcome(), Controller::Outcome::Lost);
    EXPECT_TRUE(Info::get().gameOver);
    ASSERT_TRUE(shown(controller().gameOver));
    EXPECT_EQ(controller().gameOver->getComponentInChildren<eng::ui::Text>(true)->text,
              "Game Over");
    // A fatal assertion, because the next line dereferences the result.
    ASSERT_NE(revive(controller()), nullptr);
    EXPECT_EQ(revive(controller())->activeSelf(), GetParam().reviveShown);
    EXPECT_EQ(Progress::get().mission, 0);
    EXPECT_EQ(autoplay->stats().outcome, "lost");
    EXPECT_EQ(autoplay->stats().stagesLost, 1);
    const std::string report = ReportText();
    for (const char* key : {"\"outcome\": \"lost\"", "\"gameOver\": true", "\"windowShown\": true",
                            "\"windowText\": \"Game Over\""})
        EXPECT_NE(report.find(key), std::string::npos) << key << " in\n" << report;
}

INSTANTIATE_TEST_SUITE_P(Network, Defeat,
                         ::testing::Values(DefeatCase{true, true}, DefeatCase{false, false}),
                         [](const auto& info) { return info.param.online ? "Online" : "Offline"; });

// Escape pauses and resumes through the input a person's keyboard feeds, with the autoplay
// holding its stick all along: while paused the creature does not move.
TEST_F(GameSceneTest, EscapePausesTheAutoplayedStageAndResumesIt) {
    Start({.mapText = gametest::meadowMap()});
    frames(45);
    const glm::vec3 start = player().GetPosition();
    frames(15);
    EXPECT_GT(glm::distance(player().GetPosition(), start), 0.5f) << "the autoplay walks";

    PressKey(eng::Key::Escape);
    EXPECT_TRUE(Info::get().pause);
    EXPECT_TRUE(shown(controller().menu));
    EXPECT_FALSE(shown(controller().pauseIcon));
    EXPECT_EQ(world().time().timeScale, 0);
    // The physics body stands still (the visible body may still close the last step's gap).
    const glm::vec2 paused = player().rigidbody->position();
    frames(30);
    // Compared exactly, with no tolerance: at a timeScale of 0, thirty frames must not move the
    // body at all.
    EXPECT_EQ(player().rigidbody->position(), paused);

    PressKey(eng::Key::Escape);
    EXPECT_FALSE(Info::get().pause);
    EXPECT_FALSE(shown(controller().menu));
    EXPECT_TRUE(shown(controller().pauseIcon));
    EXPECT_EQ(world().time().timeScale, 1);
    frames(15);
    // Measured from the paused position, so only movement since the second Escape counts.
    EXPECT_GT(glm::distance(player().rigidbody->position(), paused), 0.5f);
}

TEST_F(GameSceneTest, EscapeAtTheEndOfStageWindowDoesNotPause) {
    Start({.autoplay = false});
    frames(5);
    // A DNA of 1 ends the stage: one frame later the same gameOver object as in a defeat is up,
    // with the health untouched.
    controller().SetDNA(1.0f);
    frames(1);
    ASSERT_TRUE(shown(controller().gameOver));
    PressKey(eng::Key::Escape);
    EXPECT_FALSE(Info::get().pause);
    EXPECT_FALSE(shown(controller().menu));
    EXPECT_TRUE(shown(controller().gameOver));
}

// The arrow keys steer the player as the autoplay's stick does.
TEST_F(GameSceneTest, ArrowKeysWalkThePlayer) {
    Start({.mapText = gametest::meadowMap(), .autoplay = false});
    frames(10);
    const glm::vec3 start = player().GetPosition();
    // The key stays down until the matching call with false, so all twenty frames are steered.
    Key(eng::Key::RightArrow, true);
    frames(20);
    Key(eng::Key::RightArrow, false);
    frames(1);
    EXPECT_GT(player().GetPosition().x - start.x, 1.0f);
}
