#include <glm/geometric.hpp>

#include "abilities/Jumping.hpp"
#include "abilities/Running.hpp"
#include "core/Main.hpp"
#include "engine/core/Euler.hpp"
#include "play/food/Plant.hpp"
#include "tests/abilities/MovementFixture.hpp"

TEST_F(MovementTest, RunningTurnsHalfwayRoundInTwoPointFourSecondsAtAgility75) {
    Creature& c = steered();
    auto& run = give<Running>(c, "Running", 0);
    c.stamina = 1000;  // enough for the whole turn
    c.ActiveAbility(run);
    EXPECT_FLOAT_EQ(c.speedController, 1.8f);
    EXPECT_NEAR(run.lastZ, 0, 1e-4) << "a still creature runs the way it faces, -y";
    // With no input it keeps running straight ahead.
    frames(5);
    EXPECT_NEAR(c.currentDirection.x, 0, 1e-5);
    EXPECT_NEAR(c.currentDirection.y, -1, 1e-5);
    EXPECT_NEAR(c.rigidbody->velocity().y, -18, 1e-3);

    // Asked to go the other way, it swings round at 75 degrees a second.
    steer->direction = {0.001f, 1};
    frames(36);  // 1.2 s: a quarter of a turn
    EXPECT_NEAR(std::abs(eng::wrapDegrees(run.lastZ) - 180.0f), 90.0f, 2.6f);
    frames(35);
    EXPECT_LT(c.currentDirection.y, 0.9995f) << "not round yet after 71 frames";
    frames(1);
    EXPECT_GT(c.currentDirection.y, 0.99999f) << "round after 2.4 s";
}

TEST_F(MovementTest, RunningEndsWhenItsStaminaRunsOut) {
    Creature& c = steered();
    auto& run = give<Running>(c, "Running", 0);
    c.stamina = 21;  // 10 to start, then 0.5 a frame
    c.ActiveAbility(run);
    seconds(2);
    EXPECT_FALSE(run.IsInUse());
    EXPECT_FLOAT_EQ(c.speedController, 1);
}

// The lift toward -4 (3.2 units at 4 a second) is replaced after 0.3 s, at about -2, by the
// lift back down, which takes about 0.3 s more; the leap goes straight at twice the speed.
TEST_F(MovementTest, ALevelZeroJumpCourse) {
    Creature& c = steered();
    auto& jump = give<Jumping>(c, "Jumping", 0);
    c.ActiveAbility(jump);
    ASSERT_TRUE(jump.IsInUse());
    EXPECT_EQ(c.body->layer(), Creature::outOfPhysicsLayer);
    steer->direction = {1, 0};  // the input is ignored
    float highest = 0;
    int framesUp = 0;
    while (jump.IsInUse() && framesUp < 60) {
        frames(1);
        ++framesUp;
        highest = std::min(highest, c.animateHeight);
        if (jump.IsInUse()) {
            EXPECT_NEAR(c.rigidbody->velocity().y, -20, 1e-3) << framesUp;
            EXPECT_NEAR(c.rigidbody->velocity().x, 0, 1e-3) << framesUp;
        }
    }
    EXPECT_NEAR(highest, -2.0f, 0.15f);
    EXPECT_NEAR(framesUp / 30.0f, 0.6f, 0.1f);
    EXPECT_FLOAT_EQ(c.animateHeight, -0.8f);
    EXPECT_EQ(c.body->layer(), Layer::SceneObject::meat);
    EXPECT_EQ(c.movementAbility, nullptr);
    EXPECT_FLOAT_EQ(c.speedController, 1);
}

namespace {

// Something eatable by everyone, on the given layer, as a trigger or not.
class JumpBait : public eng::ComponentOf<JumpBait>, public IFood {
public:
    Food Eat() override { return {}; }
    bool IsDangerous(Creature&) override { return false; }
    bool IsEatable(Creature&) override { return eatable; }
    glm::vec2 GetPosition() override { return {}; }
    float GetSize() override { return 1; }
    bool eatable = true;
};

}  // namespace

TEST_F(MovementTest, AnUpgradedJumpHomesInOnFoodAheadAndEndsWithinReach) {
    Creature& c = steered();
    c.SetRotation(90);  // facing +x
    frames(1);
    eng::SceneObject& food = world().create("Body");
    food.setLayer(Layer::SceneObject::meat);
    food.node().setPosition({10.5f, 1.0f, 0});  // ahead, off the line
    food.addComponent<eng::CircleCollider2D>().setRadius(0.5f);
    food.addComponent<JumpBait>();
    eng::SceneObject& spoiled = world().create("Spoiled");
    spoiled.setLayer(Layer::SceneObject::meat);
    spoiled.node().setPosition({9.2f, -0.5f, 0});  // nearer the centre, but not eatable
    spoiled.addComponent<eng::CircleCollider2D>().setRadius(0.5f);
    spoiled.addComponent<JumpBait>().eatable = false;
    frames(1);

    auto& jump = give<Jumping>(c, "Jumping", 2);
    c.ActiveAbility(jump);
    frames(8);  // 0.27 s: still straight
    EXPECT_EQ(jump.target.get(), nullptr);
    EXPECT_NEAR(c.currentDirection.y, 0, 1e-4);
    frames(1);  // past 0.28 s: the search
    ASSERT_EQ(jump.target.get(), &food.node());
    float turned = 0;
    for (int n = 0; jump.IsInUse() && n < 20; ++n) {
        frames(1);
        if (jump.IsInUse()) turned = std::max(turned, c.currentDirection.y);
    }
    EXPECT_FALSE(jump.IsInUse());
    EXPECT_FALSE(jump.prepareToEnd) << "ended by reaching the food, before the leap's end";
    EXPECT_GT(turned, 0.05f) << "turned toward the food";
    EXPECT_LT(glm::length(food.node().position() - c.GetPosition()), c.GetHalfOfBodySize() + 4.0f);
    EXPECT_FLOAT_EQ(c.speedController, 1);
    seconds(1);
    EXPECT_FLOAT_EQ(c.animateHeight, -0.8f) << "the body comes down after";
}

// Plants are triggers: only a plant eater's search sees them.
TEST_F(MovementTest, OnlyAPlantEatersJumpFindsPlants) {
    for (bool meatEater : {false, true}) {
        Creature& c = steered({0, 0}, meatEater);
        eng::SceneObject& plant = world().create("Plant");
        plant.setLayer(meatEater ? Layer::SceneObject::meat : Layer::SceneObject::plant);
        plant.node().setPosition({0, -6, 0});
        auto& circle = plant.addComponent<eng::CircleCollider2D>();
        circle.setRadius(0.6f);
        circle.setIsTrigger(true);
        plant.addComponent<JumpBait>();
        frames(1);
        auto& jump = give<Jumping>(c, "Jumping", 0);
        jump.FindFood();
        EXPECT_EQ(jump.target.get() != nullptr, !meatEater) << meatEater;
        EXPECT_TRUE(physics->queriesHitTriggers()) << "the setting is put back";
        eng::destroy(c.object());
        eng::destroy(plant);
        frames(1);
    }
}
