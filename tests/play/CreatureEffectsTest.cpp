/*
 * Checks the effects that change a creature over time: poison, stuns, swimming, drowning, lifts,
 * leg animation and leaving physics. Each test makes a creature and runs a frame before it
 * triggers the effect, then steps the clock to just before or past the moment when something
 * should change. Stuns and swimming both write the speed factor and the ability lock, so several
 * tests overlap them to see which value is left when one ends.
 */
#include "engine/anim/AnimationClip.hpp"
#include "play/creature/Ability.hpp"
#include "tests/play/CreatureFixture.hpp"

TEST_F(CreatureTest, PoisonTicksTenASecondAndMakesTheBodyPoisonous) {
    struct Case {
        float resistance;
        int duration;
        // Ten health a tick, one tick per unit of duration, times the resistance: 6 ticks at 0.5
        // lose 6 * 10 * 0.5 = 30.
        float lost;
    } cases[] = {{1, 6, 60}, {1, 4, 40}, {0.5f, 6, 30}, {0.5f, 4, 20}, {0, 6, 0}};
    for (const auto& k : cases) {
        Creature& c = makeCreature(2);  // 200 health: no tick kills it
        frames(1);
        // Works as a factor on the damage, so 1 means no protection and 0 full immunity.
        c.poisonResistence = k.resistance;
        c.Poison(k.duration);
        // Read before any time passes: the meat turns poisonous with the call itself, and not at
        // all for an immune creature.
        EXPECT_EQ(c.carrion->food.poison, k.resistance > 0);
        runner.seconds(10);
        EXPECT_FLOAT_EQ(200 - c.health, k.lost) << k.resistance << " " << k.duration;
        EXPECT_FALSE(c.carrion->food.poison);
        // -1 means that no poisoning is running.
        EXPECT_EQ(c.poisoningSeverity, -1);
    }
}

TEST_F(CreatureTest, FoodPoisonDuringASpikePoisoningRestartsTheFullLength) {
    Creature& c = makeCreature(2);
    frames(1);
    c.Poison(4);           // severity 2, counting up to 6
    // The extra 0.05 puts the clock safely past the third tick and well before the fourth.
    runner.seconds(3.05);  // three ticks: one left
    EXPECT_EQ(c.poisoningSeverity, 5);
    c.Poison(6);  // back to 0: six more ticks
    EXPECT_EQ(c.poisoningSeverity, 0);
    runner.seconds(10);
    // Three ticks before the restart and six after it: 30 + 60 = 90. If the first poisoning had
    // gone on beside the second, its last tick would make it 100.
    EXPECT_FLOAT_EQ(c.health, 200 - 90);
}

TEST_F(CreatureTest, StunBlocksForItsLengthAndCancelsTheRunningAbility) {
    Creature& c = makeCreature();
    frames(1);
    FakeAbility run(c, 1);
    c.ActiveAbility(run);
    c.Stun(2);
    // No time has passed since the stun, so the running ability is ended inside the call.
    EXPECT_EQ(run.ends, 1);
    EXPECT_TRUE(c.isAbilityLocked);
    EXPECT_EQ(c.speedController, 0);
    EXPECT_TRUE(c.rotationBlock);
    // 1.9 and then 0.2 seconds put one check on each side of the stun's end at 2.
    runner.seconds(1.9);
    EXPECT_EQ(c.speedController, 0);
    runner.seconds(0.2);
    EXPECT_FALSE(c.isAbilityLocked);
    EXPECT_EQ(c.speedController, 1);
    EXPECT_FALSE(c.rotationBlock);
}

TEST_F(CreatureTest, AStunThatEndsInWaterLeavesTheCreatureSwimming) {
    lake({0, 0}, {10, 10});
    Creature& c = makeCreature();
    frames(1);
    c.EnableSwimming(2);
    runner.seconds(0.5);
    ASSERT_TRUE(c.swimming);
    EXPECT_FLOAT_EQ(c.speedController, 1.3f);
    c.Stun(1);
    runner.seconds(1.1);
    // The speed returns to the swimmer's 1.3, not to the walking 1, and abilities stay locked
    // because swimming locks them as well.
    EXPECT_FLOAT_EQ(c.speedController, 1.3f);
    EXPECT_TRUE(c.isAbilityLocked);
    // Two stuns overlap: the first to end does not free the creature.
    c.Stun(1);
    // The first stun runs from 0 to 1 and the second from 0.5 to 1.5. At 1.1 only the second still
    // holds the creature; at 1.6 both are over.
    runner.seconds(0.5);
    c.Stun(1);
    runner.seconds(0.6);
    EXPECT_EQ(c.speedController, 0);
    runner.seconds(0.5);
    EXPECT_FLOAT_EQ(c.speedController, 1.3f);
}

TEST_F(CreatureTest, SwimmingLiftsTheBodyAndChangesSpeedByLevel) {
    lake({10, 0}, {6, 6});
    struct Case {
        int level;
        // Walking is 1, so a level 0 swimmer is slower in water than on land and a level 2 swimmer
        // faster.
        float speed;
    } cases[] = {{0, 0.7f}, {2, 1.3f}};
    for (const auto& k : cases) {
        Creature& c = makeCreature(0, {0, 0});
        frames(1);
        c.EnableSwimming(k.level);
        // The layer changes as soon as swimming is enabled, while the creature is still on land.
        EXPECT_EQ(c.body->layer(), Layer::SceneObject::duck);
        EXPECT_EQ(c.defaultLayer, Layer::SceneObject::duck);
        runner.seconds(0.3);
        EXPECT_FALSE(c.swimming);
        c.SetPosition({10, 0, 0});
        runner.seconds(0.5);
        EXPECT_TRUE(c.swimming);
        EXPECT_FLOAT_EQ(c.speedController, k.speed);
        EXPECT_TRUE(c.isAbilityLocked);
        // The height settles at 0.3 in water and -0.8 on land, and the root's z follows it.
        EXPECT_FLOAT_EQ(c.animateHeight, 0.3f);
        EXPECT_FLOAT_EQ(c.root->localPosition().z, 0.3f);
        c.SetPosition({0, 0, 0});
        runner.seconds(0.6);
        EXPECT_FALSE(c.swimming);
        EXPECT_FLOAT_EQ(c.speedController, 1);
        EXPECT_FALSE(c.isAbilityLocked);
        EXPECT_FLOAT_EQ(c.animateHeight, -0.8f);
        // Puts this creature out of play before the next case makes another at the same spot.
        c.object().setActive(false);
    }
}

TEST_F(CreatureTest, ARaisedSwimmerIsNotSwitchedUntilItLands) {
    lake({0, 0}, {6, 6});
    Creature& c = makeCreature();
    frames(1);
    c.EnableSwimming(0);
    c.LiftBody(-4, nullptr);  // a jump over the water
    runner.seconds(0.3);
    // The creature is over the lake all this time; only its raised body keeps it from swimming.
    EXPECT_FALSE(c.swimming);
    // -0.8 is the height of a creature standing on land, so this brings the jump down.
    c.LiftBody(-0.8f, nullptr);
    runner.seconds(1.2);
    EXPECT_TRUE(c.swimming);
}

TEST_F(CreatureTest, ANonSwimmerDrownsBackToWhereItsAbilityBegan) {
    lake({10, 0}, {6, 6});
    Creature& c = makeCreature(0, {2, 3});
    frames(1);
    FakeMovement jump(c);
    // Must come before the move into the lake: the place where the ability begins is where
    // drowning returns the creature.
    c.ActiveAbility(jump);
    c.SetPosition({10, 0, 0});
    c.TryDrown();
    EXPECT_FLOAT_EQ(c.health, 70);
    EXPECT_NEAR(c.model->position().x, 2, 1e-5);
    EXPECT_NEAR(c.model->position().y, 3, 1e-5);
    c.TryDrown();  // back on land: nothing
    EXPECT_FLOAT_EQ(c.health, 70);
}

TEST_F(CreatureTest, OnlyTheNewestLiftEndsItsAbility) {
    Creature& c = makeCreature();
    frames(1);
    FakeMovement first(c), second(c);
    first.Begin();
    second.inUse = true;
    c.LiftBody(-4, &first);
    // Two frames leave the first lift unfinished when the second replaces it.
    frames(2);
    c.LiftBody(-2, &second);
    runner.seconds(2);
    // A replaced lift never reports its end, so the first ability stays in use. Only the lift that
    // reaches its height, here -2, ends the ability passed with it.
    EXPECT_EQ(first.inUse, true);
    EXPECT_EQ(second.inUse, false);
    EXPECT_FLOAT_EQ(c.animateHeight, -2);
    EXPECT_FLOAT_EQ(c.root->localPosition().z, -2);
    // A lift of no change finishes at once.
    FakeAbility still(c, 0);
    still.inUse = true;
    c.LiftBody(-2, &still);
    // The body is already at -2 and no frame runs in between, so the ability is ended within the
    // call.
    EXPECT_FALSE(still.inUse);
}

namespace {

// A leg whose "walk" clip lasts one second.
eng::Animation& leg(eng::World& world, int i) {
    eng::SceneObject& o = world.create("Leg" + std::to_string(i));
    auto& a = o.addComponent<eng::Animation>();
    auto clip = std::make_shared<eng::AnimationClip>("walk", eng::WrapMode::Loop);
    clip->position("", {{0, {0, 0, 0}}, {1, {1, 0, 0}}});
    a.addClip(clip);
    // Keeps the leg still until the creature starts it, so the playing checks depend on the
    // creature alone.
    a.setPlayAutomatically(false);
    return a;
}

}  // namespace

TEST_F(CreatureTest, LegsOfEachPairWalkOutOfStep) {
    struct Case {
        int legs;
        // Legs that start half a cycle in. Taken as pairs 0-1, 2-3 and 4-5, each pair has exactly
        // one: 1, 2 and 5 for six legs.
        std::vector<int> late;
    } cases[] = {{6, {1, 2, 5}}, {4, {1, 2}}, {2, {1}}};
    for (const auto& k : cases) {
        Creature& c = makeCreature();
        for (int i = 0; i < k.legs; ++i)
            c.legsAnimation.emplace_back(&leg(world(), i));
        frames(1);
        c.StartLegsAnimation();
        for (int i = 0; i < k.legs; ++i) {
            const bool late = std::find(k.late.begin(), k.late.end(), i) != k.late.end();
            // Read with no frame in between, so this is the exact starting point: 0.5 is halfway
            // through the one-second clip.
            EXPECT_FLOAT_EQ(c.legsAnimation[i]->state("walk")->time(), late ? 0.5f : 0.0f)
                << k.legs << " legs, leg " << i;
            EXPECT_TRUE(c.legsAnimation[i]->isPlaying());
        }
        c.StopLegsAnimation();
        EXPECT_FALSE(c.legsAnimation[0]->isPlaying());
        c.StartLegsAnimation("swim");  // no leg has it: all stop, and walking restarts later
        EXPECT_FALSE(c.isPlayingLegsAnimation);
        // Besides setting the speed, this starts the walk again after the failed "swim", as the
        // last check shows.
        c.ChangeLegsAnimationSpeed(2);
        EXPECT_FLOAT_EQ(c.legsAnimation[0]->state("walk")->speed(), 2);
        EXPECT_TRUE(c.isPlayingLegsAnimation);
    }
}

TEST_F(CreatureTest, OutOfPhysicsAndBack) {
    Creature& c = makeCreature();
    frames(1);
    // The count also keeps the loops below from passing on an empty list.
    ASSERT_EQ(c.allColliders.size(), 2u);  // the body and the mouth; the capsule stays
    c.DisableRigidbody();
    EXPECT_EQ(c.body->layer(), Creature::outOfPhysicsLayer);
    for (auto& col : c.allColliders)
        EXPECT_FALSE(col->enabled());
    EXPECT_TRUE(c.capsuleCollider->enabled());
    c.EnableRigidbody();
    EXPECT_EQ(c.body->layer(), Layer::SceneObject::meat);
    for (auto& col : c.allColliders)
        EXPECT_TRUE(col->enabled());
    // A milder hold than the one above: the body becomes kinematic and the speed drops to 0, and
    // unblocking makes it dynamic again.
    c.BlockRigidbody();
    EXPECT_TRUE(c.rigidbody->isKinematic());
    EXPECT_EQ(c.speedController, 0);
    c.UnblockRigidbody();
    EXPECT_FALSE(c.rigidbody->isKinematic());
    c.HideBody();
    EXPECT_FALSE(c.model->object().activeSelf());
    c.ShowBody();
    EXPECT_TRUE(c.model->object().activeSelf());
}
