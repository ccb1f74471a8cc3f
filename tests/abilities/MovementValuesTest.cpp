// The per-level values of the movement abilities, one table per class over levels 0 to 5.
#include "abilities/Camouflage.hpp"
#include "abilities/Digging.hpp"
#include "abilities/Jumping.hpp"
#include "abilities/Running.hpp"
#include "abilities/Wing.hpp"
#include "tests/abilities/MovementFixture.hpp"

namespace {

// Costs are read back per second.
float perSecondCost(const MovementAbility& a) {
    // There are 30 steps a second, so a stored cost of 0.5 per step reads as 15.
    return a.movementCost * 30.0f;
}

}  // namespace

// Counts the listed levels that lie strictly below the ability's own. With (1, 4), level 1 still
// gives 0 and level 2 gives 1; level 4 stays at 1 and level 5 gives 2. The tables in this file
// depend on where that boundary falls.
TEST_F(MovementTest, GetAmountCountsTheBoughtUpgrades) {
    Creature& c = steered();
    const int expected[] = {0, 0, 1, 1, 1, 2, 2};  // over (1, 4) at levels 0..6
    for (int level = 0; level <= 6; ++level) {
        FakeAbility a(c, 0);
        a.level = level;
        EXPECT_EQ(a.GetAmount({1, 4}), expected[level]) << level;
    }
    FakeAbility a(c, 0);
    a.level = 5;
    // With nothing listed there is nothing to count, however high the level.
    EXPECT_EQ(a.GetAmount({}), 0);
}

// Each level changes one value: boost, cost, agility, cost, boost. The boost grows by 0.25 and the
// cost falls by 4 at a time.
TEST_F(MovementTest, RunningByLevel) {
    Creature& c = steered();
    struct Row {
        float cost, boost;
        int agility;
    } rows[] = {{15, 1.8f, 75},   {15, 2.05f, 75}, {11, 2.05f, 75},
                {11, 2.05f, 105}, {7, 2.05f, 105}, {7, 2.3f, 105}};
    for (int level = 0; level <= 5; ++level) {
        Running r(c, level);
        EXPECT_FLOAT_EQ(r.startCost, 10) << level;
        EXPECT_EQ(r.requiredSurplus, 10) << level;
        EXPECT_NEAR(perSecondCost(r), rows[level].cost, 1e-5) << level;
        EXPECT_FLOAT_EQ(r.speedBoost, rows[level].boost) << level;
        EXPECT_EQ(r.agility, rows[level].agility) << level;
        EXPECT_EQ(r.priority, 1);
    }
}

// Targeting follows the duration as a share of it: all of it at levels 0 and 1, 0.7 from level 2
// and 0.4 at level 5. So it rises from 0.28 to 0.35 at level 4, where just the duration was
// upgraded (0.7 * 0.5), and a change to the duration moves this column too.
TEST_F(MovementTest, JumpingByLevel) {
    Creature& c = steered();
    struct Row {
        float cost, boost, duration, targeting;
        int area;
    } rows[] = {{28, 2, 0.3f, 0.3f, 4},     {28, 2.5f, 0.4f, 0.4f, 4}, {28, 2.5f, 0.4f, 0.28f, 4},
                {20, 2.5f, 0.4f, 0.28f, 4}, {20, 3, 0.5f, 0.35f, 4},   {20, 3, 0.5f, 0.2f, 8}};
    for (int level = 0; level <= 5; ++level) {
        Jumping j(c, level);
        EXPECT_FLOAT_EQ(j.startCost, rows[level].cost) << level;
        EXPECT_EQ(j.requiredSurplus, 0);
        EXPECT_FLOAT_EQ(j.speedBoost, rows[level].boost) << level;
        EXPECT_FLOAT_EQ(j.duration, rows[level].duration) << level;
        // A product of two fractions, so it is compared with a small tolerance.
        EXPECT_NEAR(j.targeting, rows[level].targeting, 1e-6) << level;
        EXPECT_EQ(j.detectionArea, rows[level].area) << level;
    }
    EXPECT_EQ(Jumping(c, 0).layer, Layer::meat);
    // The layer to look for is chosen in the constructor from the creature's diet, which is why a
    // new jump is built after the flag changes.
    c.meatEater = false;
    EXPECT_EQ(Jumping(c, 0).layer, Layer::plant);
}

// The cost drops by 5 at levels 1, 2 and 4; invisibility comes at level 3 and the extra speed at
// level 5.
TEST_F(MovementTest, WingByLevel) {
    Creature& c = steered();
    struct Row {
        float cost, speed;
        bool invisible;
    } rows[] = {{25, 1, false}, {20, 1, false}, {15, 1, false},
                {15, 1, true},  {10, 1, true},  {10, 1.25f, true}};
    for (int level = 0; level <= 5; ++level) {
        Wing w(c, level);
        EXPECT_FLOAT_EQ(w.startCost, 0);
        EXPECT_EQ(w.requiredSurplus, 10);
        EXPECT_NEAR(perSecondCost(w), rows[level].cost, 1e-5) << level;
        // The saved copy has to match the upgraded cost, not the base one: at level 5 both stand
        // for 10 per second.
        EXPECT_FLOAT_EQ(w.savedMovementCost, w.movementCost);
        EXPECT_FLOAT_EQ(w.speed, rows[level].speed) << level;
        EXPECT_EQ(w.invisibility, rows[level].invisible) << level;
    }
}

TEST_F(MovementTest, DiggingByLevel) {
    Creature& c = steered();
    struct Row {
        float cost;
        int steps;
        float underSpeed, underCost;
    } rows[] = {{30, 42, 0.5f, 15}, {20, 42, 0.5f, 15}, {20, 42, 0.7f, 15},
                {20, 21, 0.7f, 15}, {20, 21, 0.7f, 10}, {20, 21, 0.9f, 10}};
    for (int level = 0; level <= 5; ++level) {
        Digging d(c, level);
        EXPECT_FLOAT_EQ(d.startCost, rows[level].cost) << level;
        EXPECT_EQ(d.requiredSurplus, 0);
        EXPECT_EQ(d.diggingTime, rows[level].steps) << level;
        EXPECT_FLOAT_EQ(d.digging.speedController, rows[level].underSpeed) << level;
        EXPECT_NEAR(perSecondCost(d.digging), rows[level].underCost, 1e-5) << level;
        // The inner action starts free and without a reserve, because the outer one has already
        // been paid for. A creature that began with exactly 30 stamina at level 0 has none left
        // after paying, and a cost here would bar it from going under.
        EXPECT_FLOAT_EQ(d.digging.startCost, 0);
        EXPECT_EQ(d.digging.requiredSurplus, 0);
        EXPECT_EQ(d.digging.level, level);
    }
}

// Odd levels cut the cost by 5 and even ones raise the speed by 0.1, until at level 4 the creature
// moves at full speed while hidden.
TEST_F(MovementTest, CamouflageByLevel) {
    Creature& c = steered();
    struct Row {
        float cost, speed;
    } rows[] = {{20, 0.8f}, {15, 0.8f}, {15, 0.9f}, {10, 0.9f}, {10, 1}, {5, 1}};
    for (int level = 0; level <= 5; ++level) {
        Camouflage k(c, level);
        EXPECT_EQ(k.priority, 0);
        EXPECT_FLOAT_EQ(k.startCost, 0);
        EXPECT_EQ(k.requiredSurplus, 10);
        EXPECT_NEAR(perSecondCost(k), rows[level].cost, 1e-5) << level;
        EXPECT_FLOAT_EQ(k.speed, rows[level].speed) << level;
        // The fixture puts a single mesh renderer on the creature's root, and the constructor must
        // find that one and note its material.
        ASSERT_EQ(k.renderers.size(), 1u);
        EXPECT_EQ(k.sharedMaterial, skin);
    }
}

// The record names the five classes; each is made at the record's level.
TEST_F(MovementTest, TheRegistryMakesEachMovementAbilityByName) {
    Creature& c = steered();
    for (const char* name : {"Running", "Jumping", "Wing", "Digging", "Camouflage"}) {
        std::unique_ptr<Ability> a = AbilityRegistry::Create(name, c, 3);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_EQ(a->level, 3);
        // This shows merely that the object is some movement ability; the casts below tie two of
        // the names to their exact classes.
        EXPECT_NE(dynamic_cast<MovementAbility*>(a.get()), nullptr) << name;
    }
    EXPECT_NE(dynamic_cast<Running*>(AbilityRegistry::Create("Running", c, 0).get()), nullptr);
    EXPECT_NE(dynamic_cast<Digging*>(AbilityRegistry::Create("Digging", c, 0).get()), nullptr);
    EXPECT_FALSE(AbilityRegistry::Has("DiggingAction"));  // only reached through digging
    // Names are matched by case, and an unknown one yields null, so a caller has to check the
    // result before using it.
    EXPECT_EQ(AbilityRegistry::Create("running", c, 0), nullptr);
}
