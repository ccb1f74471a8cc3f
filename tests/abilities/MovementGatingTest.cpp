// Who may start when: stamina, priorities, one movement ability at a time, and locks.
#include "abilities/Camouflage.hpp"
#include "abilities/Digging.hpp"
#include "abilities/Jumping.hpp"
#include "abilities/Running.hpp"
#include "abilities/Wing.hpp"
#include "tests/abilities/MovementFixture.hpp"

// Starting needs the start cost plus the surplus; only the start cost is paid.
TEST_F(MovementTest, StaminaJustUnderAndAtTheCost) {
    struct Case {
        const char* name;
        float needed, paid;
    } cases[] = {{"Running", 20, 10},
                 {"Jumping", 28, 28},
                 {"Wing", 10, 0},
                 {"Digging", 30, 30},
                 {"Camouflage", 10, 0}};
    for (const Case& k : cases) {
        Creature& c = steered();
        Ability& a = give<Ability>(c, k.name, 0);
        c.stamina = k.needed - 0.01f;
        c.ActiveAbility(a);
        EXPECT_FALSE(a.IsInUse()) << k.name;
        EXPECT_FLOAT_EQ(c.stamina, k.needed - 0.01f) << k.name << ": a refusal costs nothing";
        c.stamina = k.needed;
        c.ActiveAbility(a);
        EXPECT_TRUE(a.IsInUse()) << k.name;
        EXPECT_FLOAT_EQ(c.stamina, k.needed - k.paid) << k.name;
        eng::destroy(c.object());
        frames(1);
    }
}

TEST_F(MovementTest, RunningBlocksJumpingAndCamouflageBlocksRunning) {
    Creature& c = steered();
    auto& run = give<Running>(c, "Running", 0);
    auto& jump = give<Jumping>(c, "Jumping", 0);
    auto& hide = give<Camouflage>(c, "Camouflage", 0);
    c.ActiveAbility(run);
    ASSERT_TRUE(run.IsInUse());
    c.ActiveAbility(jump);
    EXPECT_FALSE(jump.IsInUse());
    c.ActiveAbility(hide);  // free, but a movement ability: one at a time
    EXPECT_FALSE(hide.IsInUse());
    c.ActiveAbility(run);  // a second press ends the run
    EXPECT_FALSE(run.IsInUse());
    EXPECT_FLOAT_EQ(c.speedController, 1);

    c.stamina = 100;
    c.ActiveAbility(hide);
    ASSERT_TRUE(hide.IsInUse());
    EXPECT_EQ(c.ability, nullptr) << "camouflage is free";
    c.ActiveAbility(run);
    EXPECT_FALSE(run.IsInUse());
    c.LockAbilities();  // a lock leaves a free ability running
    EXPECT_TRUE(hide.IsInUse());
    c.UnlockAbilities();
    c.ActiveAbility(hide);
    EXPECT_FALSE(hide.IsInUse());
    c.ActiveAbility(run);
    EXPECT_TRUE(run.IsInUse());
}

TEST_F(MovementTest, ALockStopsARunButNotAJump) {
    Creature& c = steered();
    auto& run = give<Running>(c, "Running", 0);
    auto& jump = give<Jumping>(c, "Jumping", 0);
    c.ActiveAbility(run);
    c.LockAbilities();
    EXPECT_FALSE(run.IsInUse());
    EXPECT_FLOAT_EQ(c.speedController, 1);
    c.ActiveAbility(jump);  // locked: exclusive abilities wait
    EXPECT_FALSE(jump.IsInUse());
    c.UnlockAbilities();

    c.ActiveAbility(jump);
    ASSERT_TRUE(jump.IsInUse());
    frames(3);
    c.LockAbilities();
    EXPECT_TRUE(jump.IsInUse());
    c.ActiveAbility(jump);  // nor does a second press stop it
    EXPECT_TRUE(jump.IsInUse());
    seconds(1);
    EXPECT_FALSE(jump.IsInUse());
    EXPECT_EQ(c.ability, nullptr);
    EXPECT_EQ(c.movementAbility, nullptr);
}
