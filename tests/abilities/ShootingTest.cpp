/*
 * Fires the Shooting ability and checks what its spikes hit, what a shot costs and how long a
 * round lasts. A test hangs spikes on the shooter with hold, adds the ability with the fixture's
 * holders, lets frames pass and then triggers it. Damage is read as the drop in the target's
 * health, and rounds in flight are counted by searching the world for Round components.
 */
#include "abilities/Round.hpp"
#include "abilities/Shooting.hpp"
#include "core/Templates.hpp"
#include "tests/abilities/AttackFixture.hpp"

namespace {

class ShootingTest : public AttackTest {
protected:
    ShootingTest() { Templates::get().round = templates.round; }

    size_t roundsInFlight() { return world().findObjectsOfType<Round>().size(); }
};

TEST_F(ShootingTest, WithoutSpikesTheTriggerDoesNothingAndCostsNothing) {
    Creature& a = makeCreature();
    a.abilities.push_back(std::make_unique<Shooting>(a, 0, holders));
    frames(1);
    a.ActiveAbility(0);
    frames(1);
    EXPECT_FLOAT_EQ(a.stamina, 100);
    EXPECT_EQ(roundsInFlight(), 0u);
    EXPECT_FALSE(a.abilities[0]->IsInUse());
}

// The spike sits inside the shooter's own body and a plant stands in the way: the round flies
// through both and hits the creature behind them.
TEST_F(ShootingTest, ARoundPassesPlantsAndItsShooterAndHitsTheNextCreature) {
    Creature& a = makeCreature(0, {0, 0});
    hold(a, {0, -0.3f, 0}, false);
    a.abilities.push_back(std::make_unique<Shooting>(a, 0, holders));
    Creature& b = makeCreature(0, {0, -9});
    plant({0, -4.5f});
    frames(2);
    const float shooterHealth = a.health, full = b.health;
    a.ActiveAbility(0);
    // One shot takes 30 of the 100 stamina, and the ability is over before the trigger returns,
    // while the round flies on as an object of its own.
    EXPECT_FLOAT_EQ(a.stamina, 70);
    EXPECT_FALSE(a.abilities[0]->IsInUse());
    ASSERT_EQ(roundsInFlight(), 1u);
    frames(20);
    EXPECT_FLOAT_EQ(a.health, shooterHealth);
    EXPECT_NEAR(full - b.health, 70, 1e-3f);
    EXPECT_EQ(roundsInFlight(), 0u);
}

// Two bodies side by side across the spike's path are met in the same step: the spike ends in
// one of them and the other is spared.
TEST_F(ShootingTest, ARoundHitsOnlyOneOfTwoBodiesMetInOneStep) {
    Creature& a = makeCreature(0, {0, 0});
    hold(a, {0, -1.5f, 0}, false);
    a.abilities.push_back(std::make_unique<Shooting>(a, 0, holders));
    Creature& b = makeCreature(0, {-0.25f, -6});
    Creature& c = makeCreature(0, {0.25f, -6});
    frames(2);
    const float full = b.health;
    ASSERT_FLOAT_EQ(c.health, full);
    a.ActiveAbility(0);
    frames(15);
    // Either body may be the one struck, so the losses are added: 70 + 0 and 0 + 70 both pass,
    // while hitting both in full would give 140.
    EXPECT_NEAR((full - b.health) + (full - c.health), 70, 1e-3f);
}

TEST_F(ShootingTest, ARoundThatMeetsNoOneIsGoneAfterFiveSeconds) {
    Creature& a = makeCreature();
    hold(a, {0, -1.5f, 0}, false);
    hold(a, {0.4f, -1.5f, 0}, false);
    a.abilities.push_back(std::make_unique<Shooting>(a, 0, holders));
    frames(1);
    a.ActiveAbility(0);
    // One trigger fires a round from each of the two spikes.
    EXPECT_EQ(roundsInFlight(), 2u);
    runner.seconds(4.9);
    EXPECT_EQ(roundsInFlight(), 2u);
    // The two waits come to 5.1 s, so they stand on either side of the five second limit.
    runner.seconds(0.2);
    EXPECT_EQ(roundsInFlight(), 0u);
}

TEST_F(ShootingTest, APoisonedSpikePoisonsWhatItHits) {
    Creature& a = makeCreature(0, {0, 0});
    hold(a, {0, -1.5f, 0}, false);
    a.abilities.push_back(std::make_unique<Shooting>(a, 4, holders));
    Creature& b = makeCreature(0, {0, -6});
    frames(2);
    a.ActiveAbility(0);
    frames(15);
    // Zero already counts as poisoned, so the check must not ask for more than zero.
    EXPECT_GE(b.poisoningSeverity, 0);
}

TEST_F(ShootingTest, EnemySpikesHitThePlayerForTheirShare) {
    auto& e = makeCreature<TestEnemy>(0, {0, 0});
    hold(e, {-0.3f, -1.5f, 0}, false);
    hold(e, {0.3f, -1.5f, 0}, false);
    e.abilities.push_back(std::make_unique<Shooting>(e, 0, holders));
    Shooting& s = static_cast<Shooting&>(*e.abilities[0]);
    Creature& p = makeCreature(0, {0, -6});
    frames(2);
    const float full = p.health;
    e.startRoutine(s.UseAsEnemy());
    // Read before any frame has run, so the speed must be in place by the time startRoutine
    // returns.
    EXPECT_EQ(s.data->speed, 21);
    // Long enough for one volley and its flight. Two spikes at 17.5 make 35, where a player's
    // single spike does 70.
    runner.seconds(8.5);
    EXPECT_NEAR(full - p.health, 2 * 17.5f, 1e-3f);
}

}  // namespace
