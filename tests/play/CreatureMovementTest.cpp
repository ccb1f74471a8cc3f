#include <glm/geometric.hpp>

#include "tests/play/CreatureFixture.hpp"

TEST_F(CreatureTest, MoveSetsVelocityAndTurnsFifteenPercentOfTheWay) {
    Creature& c = makeCreature();
    frames(1);
    c.speedController = 0.5f;
    c.Move({1, 0});
    EXPECT_FLOAT_EQ(c.rigidbody->velocity().x, 5.0f);
    EXPECT_FLOAT_EQ(c.rigidbody->velocity().y, 0.0f);
    // Toward +x is 90 degrees; from 0 a move turns 15 % of the way.
    EXPECT_NEAR(c.rigidbody->rotation(), 13.5f, 1e-4);

    struct Case {
        glm::vec2 dir;
        float target;
    } cases[] = {{{1, 0}, 90}, {{0, 1}, 180}, {{-1, 0}, 270}, {{0, -1}, 0}};
    for (const auto& k : cases) {
        c.SetRotation(0);
        c.Rotate(k.dir);
        // Along the shorter arc: 270 is reached by turning back through 360.
        const float expected = k.target == 270 ? -13.5f : k.target * 0.15f;
        EXPECT_NEAR(c.rigidbody->rotation(), expected, 1e-4) << k.target;
    }
    c.rotationBlock = true;
    c.SetRotation(0);
    c.Move({0, 1});
    EXPECT_NEAR(c.rigidbody->rotation(), 0.0f, 1e-4);
}

TEST_F(CreatureTest, TheModelFollowsAQuarterOfTheWay) {
    Creature& c = makeCreature();
    frames(1);
    c.transform->setPosition({4, 0, 0});
    c.Move({0, 0});
    EXPECT_NEAR(c.model->position().x, 1.0f, 1e-5);
}

TEST_F(CreatureTest, NormalizedDirectionIsTheFacingUntilTheFirstMove) {
    Creature& c = makeCreature();
    frames(1);
    glm::vec2 d = c.GetNormalizedDirection();
    EXPECT_NEAR(d.x, 0, 1e-6);
    EXPECT_NEAR(d.y, -1, 1e-6);  // a body faces its -up
    c.SetRotation(90);
    d = c.GetNormalizedDirection();
    EXPECT_NEAR(d.x, 1, 1e-5);
    c.Move({0.0001f, 0.0001f});
    d = c.GetNormalizedDirection();
    EXPECT_NEAR(glm::length(d), 1.0f, 1e-5);
}

TEST_F(CreatureTest, AbilityGate) {
    Creature& c = makeCreature();
    frames(1);
    FakeAbility exclusive(c, 1), other(c, 1), free(c, 0), stubborn(c, 1, false);
    exclusive.startCost = 10;
    c.stamina = 19;  // 10 + the surplus of 10 is needed
    c.ActiveAbility(exclusive);
    EXPECT_EQ(exclusive.begins, 0);
    c.stamina = 20;
    c.ActiveAbility(exclusive);
    EXPECT_EQ(exclusive.begins, 1);
    EXPECT_FLOAT_EQ(c.stamina, 10);
    EXPECT_EQ(c.ability, &exclusive);

    c.ActiveAbility(other);  // one exclusive ability at a time
    EXPECT_EQ(other.begins, 0);
    c.ActiveAbility(free);  // free ones always may
    EXPECT_EQ(free.begins, 1);
    c.ActiveAbility(exclusive);  // a second press ends it
    EXPECT_EQ(exclusive.ends, 1);
    EXPECT_EQ(c.ability, nullptr);

    c.ActiveAbility(stubborn);
    c.ActiveAbility(stubborn);  // refuses to be cancelled
    EXPECT_TRUE(stubborn.IsInUse());
    c.LockAbilities();  // nor does a lock stop it
    EXPECT_TRUE(stubborn.IsInUse());
    stubborn.End();

    FakeAbility exclusive2(c, 1), free2(c, 0);
    c.ActiveAbility(exclusive2);  // locked: exclusive ones wait
    EXPECT_EQ(exclusive2.begins, 0);
    c.ActiveAbility(free2);
    EXPECT_EQ(free2.begins, 1);
    c.UnlockAbilities();
    c.ActiveAbility(exclusive2);
    EXPECT_EQ(exclusive2.begins, 1);
    c.LockAbilities();  // locking cancels the running exclusive ability
    EXPECT_EQ(exclusive2.ends, 1);
}

TEST_F(CreatureTest, OnlyMovementAbilitiesMarkWhereToComeBack) {
    Creature& c = makeCreature(0, {3, 4});
    frames(1);
    FakeAbility free(c, 0);
    c.ActiveAbility(free);
    EXPECT_EQ(c.lastAbilityPosition, glm::vec2(0, 0));
    FakeMovement move(c);
    c.ActiveAbility(move);
    EXPECT_NEAR(c.lastAbilityPosition.x, 3, 1e-5);
    EXPECT_NEAR(c.lastAbilityPosition.y, 4, 1e-5);
    EXPECT_EQ(c.movementAbility, &move);
    FakeMovement second(c);
    c.ActiveAbility(second);  // one movement ability at a time
    EXPECT_FALSE(second.IsInUse());
}
