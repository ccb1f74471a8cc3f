// How enemies use abilities: a routine on the enemy triggers the ability on its timer, through
// the same gate as the player's buttons, and dies with the enemy.
#include "abilities/Running.hpp"
#include "tests/abilities/MovementFixture.hpp"

namespace {

// An enemy's stamina never changes.
class SteadyEnemy : public eng::ComponentOf<SteadyEnemy, TestEnemy> {
public:
    void SetStamina(float) override {}
};

// Acts once per trigger, every eight seconds, as the attack abilities do for enemies.
class TimedAbility : public Ability {
public:
    explicit TimedAbility(Creature& c) : Ability(c, 0) {
        startCost = 30;
        requiredSurplus = 0;
    }
    int uses = 0;
    void Begin() override {
        Ability::Begin();
        ++uses;
        End();
    }
    eng::Routine UseAsEnemy() override {
        for (;;) {
            co_await eng::wait(8);
            creature->ActiveAbility(*this);
        }
    }
};

}  // namespace

TEST_F(MovementTest, AnEnemysRoutineTriggersOnItsTimerNeverTiresAndDiesWithIt) {
    auto& enemy = makeCreature<SteadyEnemy>();
    frames(1);
    enemy.abilities.push_back(std::make_unique<TimedAbility>(enemy));
    auto& timed = static_cast<TimedAbility&>(*enemy.abilities.back());
    enemy.startRoutine(timed.UseAsEnemy());
    runner.seconds(7.9);
    EXPECT_EQ(timed.uses, 0);
    runner.seconds(0.2);
    EXPECT_EQ(timed.uses, 1);
    runner.seconds(16);
    EXPECT_EQ(timed.uses, 3);
    EXPECT_FLOAT_EQ(enemy.stamina, 100) << "its stamina checks always pass";

    eng::destroy(enemy.object());
    frames(1);
    runner.seconds(9);  // the routine went with its enemy; nothing touches the freed ability
}

TEST_F(MovementTest, TheBaseEnemyUseEndsAtOnceAndMovementAbilitiesAreNeverTriggered) {
    auto& enemy = makeCreature<SteadyEnemy>();
    frames(1);
    enemy.abilities.push_back(AbilityRegistry::Create("Running", enemy, 5));
    Ability& run = *enemy.abilities.back();
    eng::Routine use = run.UseAsEnemy();
    enemy.startRoutine(std::move(use));
    runner.seconds(20);
    EXPECT_FALSE(run.IsInUse());
    EXPECT_EQ(enemy.movementAbility, nullptr);
}
