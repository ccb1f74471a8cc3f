/*
 * Takes Wing and Digging through their two stages. A flight ends in a descent during which the
 * wing is still in use, and digging in hands over to a second ability, dig.digging, for the time
 * underground. Tests press the button through ActiveAbility and step frames to reach the stage
 * they need. They then check the layer, the speed, the movement slot or the model, which the
 * abilities change on the creature and must put back when they end.
 */
#include <glm/geometric.hpp>

#include "abilities/Digging.hpp"
#include "abilities/Wing.hpp"
#include "core/Templates.hpp"
#include "tests/abilities/MovementFixture.hpp"

TEST_F(MovementTest, AFlightThatRunsOutOfStaminaComesDownFreeAndCannotBeStopped) {
    Creature& c = steered();
    auto& wing = give<Wing>(c, "Wing", 3);
    ASSERT_EQ(wing.animations.size(), 1u);
    // At 0.5 a frame this lasts about 24 frames, or somewhat more as stamina charges meanwhile.
    c.stamina = 12;  // 0.5 a frame at level 3
    c.ActiveAbility(wing);
    ASSERT_TRUE(wing.IsInUse());
    EXPECT_TRUE(wing.animations[0]->isPlaying("fly"));
    EXPECT_EQ(c.body->layer(), Creature::outOfPhysicsLayer);
    int n = 0;
    // The cap of 60 frames keeps the test from hanging if the descent never begins; the assertion
    // after the loop then reports it.
    while (!wing.fellDown && n++ < 60)
        frames(1);
    ASSERT_TRUE(wing.fellDown) << "out of stamina: the descent begins";
    EXPECT_TRUE(wing.IsInUse());
    EXPECT_FLOAT_EQ(wing.movementCost, 0);
    const float left = c.stamina;
    c.ActiveAbility(wing);  // a press during the descent does nothing
    c.LockAbilities();      // nor does a lock
    c.UnlockAbilities();
    EXPECT_TRUE(wing.IsInUse());
    frames(5);
    EXPECT_GE(c.stamina, left) << "the descent is free (and the charge goes on)";
    seconds(1.2f);
    EXPECT_FALSE(wing.IsInUse());
    EXPECT_FLOAT_EQ(c.animateHeight, -0.8f);
    // The cost is held per step and was set to zero for the descent. At 30 steps a second, 0.5 a
    // step comes to 15.
    EXPECT_NEAR(wing.movementCost * 30, 15, 1e-4) << "the cost of flying is back";
    EXPECT_EQ(c.body->layer(), Layer::SceneObject::meat);
    EXPECT_TRUE(wing.animations[0]->isPlaying("stand"));
    EXPECT_FLOAT_EQ(c.speedController, 1);
}

TEST_F(MovementTest, ASecondPressLandsAFlight) {
    Creature& c = steered();
    auto& wing = give<Wing>(c, "Wing", 0);
    eng::Node& part = wing.animations[0]->node();
    // Taken before the start, because the part's height is checked relative to where it rests.
    const float rest = part.localPosition().z;
    c.ActiveAbility(wing);
    seconds(1);
    // Up is negative: the body rests at -0.8 and flies at -4, so the wing part must rise by the
    // same 3.2.
    EXPECT_FLOAT_EQ(c.animateHeight, -4);
    EXPECT_NEAR(part.localPosition().z, rest - 3.2f, 1e-5) << "the parts go up with the body";
    c.ActiveAbility(wing);
    EXPECT_TRUE(wing.fellDown);
    EXPECT_TRUE(wing.IsInUse());
    seconds(1);
    EXPECT_FALSE(wing.IsInUse());
    EXPECT_NEAR(part.localPosition().z, rest, 1e-5);
}

// Going under takes diggingTime fixed steps: 42 at level 0, 21 from level 3.
TEST_F(MovementTest, DiggingGoesUnderAfterItsFixedSteps) {
    for (int level : {0, 3}) {
        Creature& c = steered();
        auto& dig = give<Digging>(c, "Digging", level);
        c.ActiveAbility(dig);
        EXPECT_FLOAT_EQ(c.speedController, 0) << "digs in on the spot";
        EXPECT_TRUE(c.legsAnimation[0]->isPlaying("dig"));
        // One step short, 41 frames at level 0 and 20 at level 3, so that the very next frame must
        // be the one that goes under.
        frames(dig.diggingTime - 1);
        EXPECT_FALSE(dig.digging.IsInUse()) << level;
        frames(1);
        EXPECT_TRUE(dig.digging.IsInUse()) << level;
        EXPECT_TRUE(dig.IsInUse()) << "the button addresses the underground half too";
        EXPECT_FALSE(c.model->object().activeSelf());
        // The creature's single movement slot passes to the underground half, though the button
        // still belongs to dig.
        EXPECT_EQ(c.movementAbility, &dig.digging);
        EXPECT_FLOAT_EQ(c.speedController, dig.digging.speedController);
        eng::destroy(c.object());
        frames(1);
    }
}

TEST_F(MovementTest, APressWhileDiggingInCancelsWithoutGoingUnder) {
    Creature& c = steered();
    auto& dig = give<Digging>(c, "Digging", 0);
    c.ActiveAbility(dig);
    frames(10);
    c.ActiveAbility(dig);
    EXPECT_FALSE(dig.IsInUse());
    EXPECT_FLOAT_EQ(c.speedController, 1);
    EXPECT_EQ(c.movementAbility, nullptr);
    // Only 32 of the 42 steps were left at the press, so a dig that was still counting would have
    // gone under by now.
    frames(60);
    EXPECT_FALSE(dig.digging.IsInUse()) << "no underground half follows";
    EXPECT_TRUE(c.model->object().activeSelf());
}

TEST_F(MovementTest, UndergroundStillnessIsFreeAndNoStaminaHoldsTheCreatureHidden) {
    Creature& c = steered({0, 0});
    // Must be set before the creature goes under, as the marker is looked for right after that.
    Templates::get().diggingMarker = &world().createTemplate("Marker");
    auto& dig = give<Digging>(c, "Digging", 3);
    c.ActiveAbility(dig);
    frames(dig.diggingTime + 1);
    ASSERT_TRUE(dig.digging.IsInUse());
    ASSERT_EQ(c.transform->childCount(), 2u) << "the marker rides above the digger";

    c.stamina = 1;
    frames(10);
    EXPECT_GE(c.stamina, 1.0f) << "standing still costs nothing";

    steer->direction = {1, 0};
    // Moving is what costs: 0.6 pays for one step at 0.5, while the 0.1 set below does not, so the
    // speed drops to 0.
    c.stamina = 0.6f;  // one step at 0.5
    frames(1);
    EXPECT_FLOAT_EQ(c.speedController, dig.digging.speedController);
    c.stamina = 0.1f;
    frames(1);
    EXPECT_FLOAT_EQ(c.speedController, 0) << "cannot move without stamina";
    EXPECT_TRUE(dig.digging.IsInUse()) << "but stays under";

    c.ActiveAbility(dig);  // the same button surfaces
    EXPECT_FALSE(dig.IsInUse());
    EXPECT_TRUE(c.model->object().activeSelf());
    EXPECT_EQ(c.body->layer(), Layer::SceneObject::meat);
    EXPECT_FLOAT_EQ(c.speedController, 1);
    // The model, layer and speed are back as soon as the press returns; the marker is checked a
    // frame later.
    frames(1);
    EXPECT_EQ(c.transform->childCount(), 1u) << "the marker is gone";
    // Templates is shared, so it must not keep pointing at an object of this test's world.
    Templates::get().diggingMarker = nullptr;
}

TEST_F(MovementTest, ALockSurfacesADigger) {
    Creature& c = steered();
    auto& dig = give<Digging>(c, "Digging", 3);
    c.ActiveAbility(dig);
    frames(dig.diggingTime + 1);
    ASSERT_TRUE(dig.digging.IsInUse());
    // A lock brings a digger up at once, unlike a flight on its way down, which ignores it.
    c.LockAbilities();
    EXPECT_FALSE(dig.IsInUse());
    EXPECT_TRUE(c.model->object().activeSelf());
}
