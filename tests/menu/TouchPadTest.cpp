#include <string>
#include <vector>

#include "menu/TouchScreen.hpp"
#include "menu/VirtualJoystick.hpp"
#include "tests/menu/ControlsFixture.hpp"

namespace {

constexpr glm::vec2 origin{-500, -200};

glm::vec2 knobOf(const content::ControlsHud& hud) {
    return glm::vec2(hud.pad->localPosition());
}
glm::vec2 baseOf(const content::ControlsHud& hud) {
    return glm::vec2(hud.padGroup->node().child(0)->localPosition());
}

struct PadCase {
    const char* name;
    std::vector<glm::vec2> moves;  // finger positions after landing at origin, relative to it
    glm::vec2 knob;                // relative to origin
    glm::vec2 steer;
};

class PadGeometry : public ControlsTest, public ::testing::WithParamInterface<PadCase> {};

TEST_P(PadGeometry, KnobAndSteeringFollowTheFinger) {
    const PadCase& c = GetParam();
    build(0);
    frames(1);
    down(0, origin);
    frames(1);
    ASSERT_TRUE(hud.touchScreen->istnieje);
    EXPECT_TRUE(hud.padGroup->activeSelf());
    EXPECT_NEAR(glm::distance(baseOf(hud), origin), 0, 1e-3);
    EXPECT_NEAR(glm::distance(knobOf(hud), origin), 0, 1e-3);
    EXPECT_EQ(player->currentDirection, glm::vec2(0));  // landing does not steer
    for (glm::vec2 m : c.moves) {
        move(0, origin + m);
        frames(1);
    }
    EXPECT_TRUE(hud.touchScreen->istnieje);
    EXPECT_NEAR(glm::distance(knobOf(hud), origin + c.knob), 0, 1e-2);
    EXPECT_NEAR(glm::distance(player->currentDirection, c.steer), 0, 1e-4);
    // Held still, it keeps steering the same way.
    frames(1);
    EXPECT_NEAR(glm::distance(player->currentDirection, c.steer), 0, 1e-4);
    up(0, origin);
    frames(1);
    EXPECT_FALSE(hud.touchScreen->istnieje);
    EXPECT_FALSE(hud.padGroup->activeSelf());
    EXPECT_EQ(player->currentDirection, glm::vec2(0));
}

INSTANTIATE_TEST_SUITE_P(
    Controls, PadGeometry,
    ::testing::Values(PadCase{"FarRightKnobOnTheRim", {{240, 0}}, {120, 0}, {1, 0}},
                      PadCase{"HalfTheReach", {{60, 0}}, {60, 0}, {0.5f, 0}},
                      PadCase{"FarDiagonal", {{300, 400}}, {72, 96}, {0.6f, 0.8f}},
                      PadCase{"Down", {{0, -90}}, {0, -90}, {0, -0.75f}},
                      PadCase{"BackIntoTheDeadZone", {{240, 0}, {12, -12}}, {0, 0}, {0, 0}}),
    [](const ::testing::TestParamInfo<PadCase>& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, PadOpensOnlyForAFingerThatLandsInItsArea) {
    build(0);
    frames(1);
    down(0, {400, 0});
    frames(1);
    for (glm::vec2 p : {glm::vec2{300, 0}, glm::vec2{0, 0}, glm::vec2{-300, 0}}) {
        move(0, p);
        frames(1);
        EXPECT_FALSE(hud.touchScreen->istnieje);
        EXPECT_FALSE(hud.padGroup->activeSelf());
        EXPECT_EQ(player->currentDirection, glm::vec2(0));
    }
    // At the limit itself it opens.
    down(1, {370, 100});
    frames(1);
    EXPECT_TRUE(hud.touchScreen->istnieje);
}

TEST_F(ControlsTest, FirstMovingOrStillFingerSteersWhicheverOpenedThePad) {
    build(0);
    frames(1);
    down(0, origin);
    frames(1);
    // A second finger landing on an open pad does nothing: the pad keeps its origin.
    down(1, origin + glm::vec2(0, 200));
    move(0, origin + glm::vec2(60, 0));
    frames(1);
    EXPECT_NEAR(glm::distance(glm::vec2(hud.touchScreen->pozycjaDotyk), origin), 0, 1e-3);
    EXPECT_NEAR(glm::distance(player->currentDirection, glm::vec2(0.5f, 0)), 0, 1e-4);
    move(1, origin + glm::vec2(0, 240));
    frames(1);
    EXPECT_NEAR(glm::distance(player->currentDirection, glm::vec2(0.5f, 0)), 0, 1e-4);
    // Once the opening finger lifts, the other steers from the same origin.
    up(0, origin + glm::vec2(60, 0));
    frames(2);
    EXPECT_TRUE(hud.touchScreen->istnieje);
    EXPECT_NEAR(glm::distance(player->currentDirection, glm::vec2(0, 1)), 0, 1e-4);
}

class PadHalt : public ControlsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PadHalt, PauseAndGameOverCloseThePadAndStopAllSteering) {
    bool* flag = GetParam() ? &Info::get().pause : &Info::get().gameOver;
    build(0);
    frames(1);
    down(0, origin);
    frames(1);
    move(0, origin + glm::vec2(240, 0));
    axis("Vertical", 1);
    frames(1);
    ASSERT_TRUE(hud.touchScreen->istnieje);
    *flag = true;
    frames(1);
    EXPECT_FALSE(hud.touchScreen->istnieje);
    EXPECT_FALSE(hud.padGroup->activeSelf());
    // The keys are held too, and steer nothing either.
    EXPECT_EQ(player->currentDirection, glm::vec2(0));
    *flag = false;
    frames(1);
    // A finger held through the pause does not reopen the pad: only a landing does.
    EXPECT_FALSE(hud.touchScreen->istnieje);
    EXPECT_EQ(player->currentDirection, glm::vec2(0, 1));
}

INSTANTIATE_TEST_SUITE_P(Controls, PadHalt, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Pause" : "GameOver");
                         });

// The second pad moves its own knob the same way and leaves the steering to the scheme.
TEST_F(ControlsTest, SecondPadMovesItsKnobButSteersNothing) {
    build(0);
    eng::SceneObject& group = world().create("Second pad");
    world().create("Base", &group.node());
    eng::SceneObject& knob = world().create("Knob", &group.node());
    group.setActive(false);
    auto& joystick = world().create("Joystick").addComponent<VirtualJoystick>();
    joystick.pad = &knob.node();
    frames(1);
    down(0, origin);
    frames(1);
    move(0, origin + glm::vec2(60, 0));
    frames(1);
    EXPECT_TRUE(joystick.istnieje);
    EXPECT_TRUE(group.activeSelf());
    EXPECT_NEAR(glm::distance(glm::vec2(knob.node().localPosition()), origin + glm::vec2(60, 0)), 0,
                1e-2);
    EXPECT_EQ(counter->moves, 3);  // the touch pad's one call a frame, none of its own
    up(0, origin);
    frames(1);
    EXPECT_FALSE(joystick.istnieje);
    EXPECT_FALSE(group.activeSelf());
}

}  // namespace
