#include "abilities/Claw.hpp"
#include "core/Templates.hpp"
#include "tests/abilities/AttackFixture.hpp"

namespace {

class ClawTest : public AttackTest {
protected:
    ClawTest() { Templates::get().clawColliderObject = templates.clawCollider; }
};

// The attacker's claw reaches 1.6 ahead of it (the model faces −y); the victim stands there.
TEST_F(ClawTest, HitsOnEveryThirdStepWhileItRuns) {
    Creature& a = makeCreature(0, {0, 0});
    hold(a, {0, -1.6f, 0}, true);
    auto claw = std::make_unique<Claw>(a, 0, holders);
    Claw& c = *claw;
    a.abilities.push_back(std::move(claw));
    Creature& b = makeCreature(0, {0, -2.0f});
    frames(2);
    const float full = b.health;
    ASSERT_GT(full, 0);

    a.ActiveAbility(0);
    ASSERT_TRUE(c.IsInUse());
    frames(1);  // the contact forms in the physics step
    std::vector<float> lost;
    for (int step = 1; step <= 9; ++step) {
        move({&a}, 1);
        lost.push_back(full - b.health);
    }
    const float d = c.damage;
    const std::vector<float> expected{0, 0, d, d, d, 2 * d, 2 * d, 2 * d, 3 * d};
    ASSERT_EQ(lost.size(), expected.size());
    for (size_t i = 0; i < lost.size(); ++i)
        EXPECT_NEAR(lost[i], expected[i], 1e-3f) << "step " << i + 1;
    EXPECT_EQ(c.hits, 3);

    // A second trigger stops it: no more hits, and the hit circle is off.
    a.ActiveAbility(0);
    EXPECT_FALSE(c.IsInUse());
    EXPECT_EQ(a.movementAbility, nullptr);
    ASSERT_TRUE(c.circleColliders[0]);
    EXPECT_FALSE(c.circleColliders[0]->enabled());
    const float after = b.health;
    move({&a}, 6);
    EXPECT_FLOAT_EQ(b.health, after);
}

TEST_F(ClawTest, LockedRotationKeepsTheHeadingWhileClawing) {
    Creature& a = makeCreature();
    hold(a, {0, -1.6f, 0}, true);
    a.abilities.push_back(std::make_unique<Claw>(a, 3, holders));
    frames(1);
    a.SetRotation(30);
    a.ActiveAbility(0);
    // Each step turns it back before the walk turns it a little again: it never gets further
    // than one step's turn (15 % of the way toward the walk's heading of 90).
    move({&a}, 10, {1, 0});
    EXPECT_NEAR(a.rigidbody->rotation(), 30 + 0.15f * 60, 1e-3f);
    a.ActiveAbility(0);
    move({&a}, 10, {1, 0});
    EXPECT_GT(a.rigidbody->rotation(), 75);
}

TEST_F(ClawTest, RunsOutOfStaminaAndStops) {
    Creature& a = makeCreature();
    hold(a, {0, -1.6f, 0}, true);
    a.abilities.push_back(std::make_unique<Claw>(a, 0, holders));
    frames(1);
    // The start needs 10 on top of nothing; each step costs 2/3 while the charge brings back
    // about 1/6.
    a.stamina = 10.5f;
    a.ActiveAbility(0);
    ASSERT_TRUE(a.abilities[0]->IsInUse());
    move({&a}, 40);
    EXPECT_FALSE(a.abilities[0]->IsInUse());
}

TEST_F(ClawTest, EnemyClawsForOneSecondEveryFourSeconds) {
    auto& e = makeCreature<TestEnemy>();
    hold(e, {0, -1.6f, 0}, true);
    e.abilities.push_back(std::make_unique<Claw>(e, 0, holders));
    Claw& c = static_cast<Claw&>(*e.abilities[0]);
    e.startRoutine(c.UseAsEnemy());
    runner.seconds(3.9);
    EXPECT_FALSE(c.IsInUse());
    runner.seconds(0.2);
    EXPECT_TRUE(c.IsInUse());
    runner.seconds(1.0);
    EXPECT_FALSE(c.IsInUse());
}

}  // namespace
