// The per-level values of the attack abilities and the sonar, level by level.
#include <array>

#include "abilities/AirBomb.hpp"
#include "abilities/Claw.hpp"
#include "abilities/Cobweb.hpp"
#include "abilities/Shooting.hpp"
#include "abilities/Sonar.hpp"
#include "tests/abilities/AttackFixture.hpp"

namespace {

// Gives the value tests a suite name of their own; the world, the templates and holders come from
// AttackTest.
class AttackValues : public AttackTest {};

TEST_F(AttackValues, Claw) {
    struct Row {
        float damage, costPerSecond;
        bool lock;
    };
    // The row index is the level. Level 3 brings both the lower cost and the rotation lock, and
    // level 4 repeats its values.
    const std::array<Row, 6> rows{{{3.5f, 20, false},
                                   {4.2f, 20, false},
                                   {4.9f, 20, false},
                                   {4.9f, 16, true},
                                   {4.9f, 16, true},
                                   {5.6f, 16, true}}};
    Creature& c = makeCreature();
    for (int level = 0; level < 6; ++level) {
        Claw claw(c, level, holders);
        SCOPED_TRACE(level);
        EXPECT_NEAR(claw.damage, rows[level].damage, 1e-4f);
        // The ability stores its cost per movement step, and 30 steps make a second: 20 per second
        // is about 0.667 a step, 16 about 0.533.
        EXPECT_NEAR(claw.movementCost * 30, rows[level].costPerSecond, 1e-4f);
        EXPECT_EQ(claw.lockRotation, rows[level].lock);
        EXPECT_EQ(claw.priority, 0);
        EXPECT_EQ(claw.startCost, 0);
        EXPECT_EQ(claw.requiredSurplus, 10);
    }
}

TEST_F(AttackValues, ShootingWithOneSpikeDealsDouble) {
    struct Row {
        float damage;
        bool poison;
        int speed;
    };
    // Each level changes one value: speed, damage, speed, poison, then damage again.
    const std::array<Row, 6> rows{{{70, false, 28},
                                   {70, false, 42},
                                   {80, false, 42},
                                   {80, false, 56},
                                   {80, true, 56},
                                   {90, true, 56}}};
    Creature& c = makeCreature();
    for (int level = 0; level < 6; ++level) {
        hold(c, {0, -1, 0}, false);
        Shooting s(c, level, holders);
        // hold() appends to holders.spikes, so the list is emptied for the next level. Otherwise
        // level 1 would be built with two spikes and share its damage between them.
        holders.spikes.clear();
        SCOPED_TRACE(level);
        // Stops the test here, since the lines below read through data.
        ASSERT_TRUE(s.data);
        EXPECT_FLOAT_EQ(s.data->damage, rows[level].damage);
        EXPECT_EQ(s.data->poison, rows[level].poison);
        EXPECT_EQ(s.data->speed, rows[level].speed);
        EXPECT_EQ(s.startCost, 30);
        EXPECT_EQ(s.requiredSurplus, 0);
    }
}

TEST_F(AttackValues, ShootingSharesDamageAmongSpikes) {
    Creature& c = makeCreature();
    // Damage per spike. One or two spikes deal 70 together (1 × 70, 2 × 35), three or four deal
    // 140 (3 × 46.67, 4 × 35), so the value goes up again at three.
    const std::array<float, 4> bySpikes{70, 35, 35 * 4.0f / 3.0f, 35};
    for (int n = 1; n <= 4; ++n) {
        for (int i = 0; i < n; ++i)
            hold(c, {0, -1, 0}, false);
        Shooting s(c, 0, holders);
        holders.spikes.clear();
        ASSERT_TRUE(s.data);
        EXPECT_FLOAT_EQ(s.data->damage, bySpikes[n - 1]) << n << " spikes";
        // Read after holders.spikes was cleared, so the ability must keep its own list of spikes.
        EXPECT_EQ(s.claws.size(), static_cast<size_t>(n));
    }
}

// Two spikes at level 0 give an enemy 17.5 each, half of the 35 that the same pair gives in the
// test above. The speeds passed in are those of the shooting table: for each 14 added there, an
// enemy's round gains only 4 (21, 25, 29).
TEST_F(AttackValues, EnemySpikesHitAtTheirSizeAndFlySlower) {
    auto& e = makeCreature<TestEnemy>();
    hold(e, {0, -1, 0}, false);
    hold(e, {0, -1, 0}, false);
    Shooting s(e, 0, holders);
    ASSERT_TRUE(s.data);
    EXPECT_FLOAT_EQ(s.data->damage, 17.5f);
    EXPECT_EQ(Shooting::EnemySpeed(28), 21);
    EXPECT_EQ(Shooting::EnemySpeed(42), 25);
    EXPECT_EQ(Shooting::EnemySpeed(56), 29);
}

TEST_F(AttackValues, Cobweb) {
    struct Row {
        float cost, duration, scale, life;
    };
    // One value changes per level: cost, scale, duration, time of life, then cost again. The times
    // are in seconds; the web tests count on level 0 holding for 4 and lasting 30 untouched.
    const std::array<Row, 6> rows{{{40, 4, 1, 30},
                                   {32, 4, 1, 30},
                                   {32, 4, 1.5f, 30},
                                   {32, 6, 1.5f, 30},
                                   {32, 6, 1.5f, 40},
                                   {24, 6, 1.5f, 40}}};
    Creature& c = makeCreature();
    for (int level = 0; level < 6; ++level) {
        Cobweb w(c, level);
        SCOPED_TRACE(level);
        EXPECT_FLOAT_EQ(w.startCost, rows[level].cost);
        EXPECT_FLOAT_EQ(w.data.duration, rows[level].duration);
        // The scale is uniform, so one number per row stands for all three axes.
        EXPECT_EQ(w.data.scale, glm::vec3(rows[level].scale));
        EXPECT_FLOAT_EQ(w.data.timeOfLife, rows[level].life);
        EXPECT_EQ(w.requiredSurplus, 0);
    }
}

TEST_F(AttackValues, AirBomb) {
    struct Row {
        float cost;
        int range;
        float stun;
    };
    // One value changes per level: cost, stun, range, cost, stun. The bomb tests rely on these
    // rows: 55 at level 0 is what 54 stamina falls short of, and level 2 gives their 46, range 8
    // and 0.6 s.
    const std::array<Row, 6> rows{
        {{55, 8, 0}, {46, 8, 0}, {46, 8, 0.6f}, {46, 12, 0.6f}, {37, 12, 0.6f}, {37, 12, 1.2f}}};
    Creature& c = makeCreature();
    for (int level = 0; level < 6; ++level) {
        AirBomb b(c, level);
        SCOPED_TRACE(level);
        EXPECT_FLOAT_EQ(b.startCost, rows[level].cost);
        EXPECT_EQ(b.range, rows[level].range);
        EXPECT_FLOAT_EQ(b.stun, rows[level].stun);
        EXPECT_EQ(b.requiredSurplus, 0);
    }
}

TEST_F(AttackValues, Sonar) {
    struct Row {
        float cost;
        int duration;
        bool food;
    };
    // One value changes per level: duration, cost, duration, food, duration.
    const std::array<Row, 6> rows{{{45, 4, false},
                                   {45, 6, false},
                                   {35, 6, false},
                                   {35, 8, false},
                                   {35, 8, true},
                                   {35, 10, true}}};
    Creature& c = makeCreature();
    for (int level = 0; level < 6; ++level) {
        Sonar s(c, level);
        SCOPED_TRACE(level);
        EXPECT_FLOAT_EQ(s.startCost, rows[level].cost);
        EXPECT_EQ(s.duration, rows[level].duration);
        EXPECT_EQ(s.plantEater, rows[level].food);
        // Like the claw and unlike the other attacks here, the sonar wants 10 stamina on top of
        // its start cost.
        EXPECT_EQ(s.requiredSurplus, 10);
    }
}

}  // namespace
