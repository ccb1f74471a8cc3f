/*
 * Pins down a creature's arithmetic: growth into scale, depth and level, health into growth and
 * death, food into health, growth and DNA, and stamina recharging over time. A frame runs after a
 * creature is made, so that values derived from startSize, such as maxHealth, are set before they
 * are checked. SetHealth and SetStamina take a change, not a new value. Library, Info and
 * Connection are shared, so what a test puts there is cleared at its end.
 */
#include "core/Library.hpp"
#include "play/creature/Player.hpp"
#include "play/food/Meat.hpp"
#include "play/stage/Connection.hpp"
#include "play/stage/Controller.hpp"
#include "record/Progress.hpp"
#include "tests/play/CreatureFixture.hpp"

// Scale is 1 plus 0.5 per level, but 0.25 per level below zero: 2 and 1 give 2.5, -1 gives 0.75.
// Depth is -0.726 times the scale's excess over 1, so 2.5 gives -1.089. Half a growth adds no
// level, and maxHealth is 100 plus 50 per start level.
TEST_F(CreatureTest, GrowthGivesScaleDepthAndLevel) {
    struct Case {
        int startSize;
        float grow;
        float scale, depth;
        int level;
        float maxHealth;
    } cases[] = {
        {0, 0, 1.0f, 0.0f, 0, 100},         {2, 1, 2.5f, -1.089f, 3, 200},
        {-1, 0, 0.75f, 0.1815f, -1, 50},    {0, 1, 1.5f, -0.363f, 1, 100},
        {0, 0.5f, 1.25f, -0.1815f, 0, 100},
    };
    for (const auto& k : cases) {
        Creature& c = makeCreature(k.startSize);
        frames(1);
        EXPECT_FLOAT_EQ(c.maxHealth, k.maxHealth) << k.startSize;
        c.SetSize(k.grow);
        EXPECT_FLOAT_EQ(c.model->localScale().x, k.scale) << k.startSize << " " << k.grow;
        EXPECT_FLOAT_EQ(c.transform->localScale().y, k.scale);
        EXPECT_NEAR(c.posZ, k.depth, 1e-6);
        EXPECT_EQ(c.GetSize(), k.level);
        // The maximum health is fixed at the start, whatever the growth.
        EXPECT_FLOAT_EQ(c.maxHealth, k.maxHealth);
    }
}

// The change goes to health and a hundredth of it to growth: 150 lifts health from 60 to the cap
// of 100, and growth from 0 to the cap of 1, which counts as a level.
TEST_F(CreatureTest, HealthMovesGrowthAndIsClampedAtTheMaximum) {
    Creature& c = makeCreature();
    frames(1);
    c.SetHealth(20);  // at full health it still grows
    EXPECT_FLOAT_EQ(c.health, 100);
    EXPECT_FLOAT_EQ(c.size, 0.2f);
    c.SetHealth(-40);  // a hit of 40 takes 0.4 off, never below 0
    EXPECT_FLOAT_EQ(c.health, 60);
    EXPECT_FLOAT_EQ(c.size, 0.0f);
    c.SetHealth(150);
    EXPECT_FLOAT_EQ(c.size, 1.0f);
    EXPECT_EQ(c.GetSize(), 1);
}

TEST_F(CreatureTest, AnEnemyDiesOnceAndLeavesItsLevelPlusThreePieces) {
    eng::SceneObject& meat = world().createTemplate("Meat");
    meat.addComponent<eng::Rigidbody2D>().setGravityScale(0);
    meat.addComponent<Meat>();
    Info::get().meat = &meat;
    struct Case {
        int startSize;
        size_t pieces;
    } cases[] = {{2, 5}, {0, 3}, {-3, 0}, {-1, 2}};
    for (const auto& k : cases) {
        TestEnemy& e = makeCreature<TestEnemy>(k.startSize);
        frames(1);
        // Pieces from earlier cases stay in the world, so only the increase is counted.
        const size_t before = world().findObjectsOfType<Meat>().size();
        e.SetHealth(-1000);
        e.SetHealth(-10);  // dead already: nothing more
        frames(1);
        EXPECT_TRUE(e.death);
        EXPECT_FALSE(e.body);
        EXPECT_EQ(world().findObjectsOfType<Meat>().size() - before, k.pieces) << k.startSize;
    }
    Info::get().meat = nullptr;
}

TEST_F(CreatureTest, EatingAPlantAndABody) {
    Player& p = makeCreature<Player>();
    eng::SceneObject& flow = world().create("Controller");
    Library::get().controller = &flow.addComponent<Controller>();
    frames(1);
    // One unit of food gives 0.05 growth and 0.025 DNA, so 1.15 gives 0.0575 and 0.02875. 34
    // plants make 0.9775 DNA, 35 make 1.00625.
    p.Eat(Food{}, 1.15f);
    EXPECT_FLOAT_EQ(p.health, 100);
    EXPECT_NEAR(p.size, 0.0575f, 1e-6);
    EXPECT_NEAR(Library::get().controller->DNA, 0.02875f, 1e-6);
    for (int i = 1; i < 34; ++i)
        p.Eat(Food{}, 1.15f);
    EXPECT_LT(Library::get().controller->DNA, 1.0f);  // 34 plants do not fill the bar
    p.Eat(Food{}, 1.15f);
    EXPECT_GE(Library::get().controller->DNA, 1.0f);  // 35 do

    // A body of level 2 is 5 units: 25 health, 0.25 growth and 0.125 DNA.
    Player& q = makeCreature<Player>();
    frames(1);
    // Both players feed the same controller, whose DNA is already past 1, so only the difference
    // is compared.
    const float dna = Library::get().controller->DNA;
    q.SetHealth(-50);
    const float size = q.size;
    q.Eat(Food{}, 5);
    EXPECT_FLOAT_EQ(q.health, 75);
    EXPECT_NEAR(q.size - size, 0.25f, 1e-6);
    EXPECT_NEAR(Library::get().controller->DNA - dna, 0.125f, 1e-6);
    // The full bar won the stage: leave it as a scene change would.
    Library::get().controller->OnSceneQuit();
    Library::get().controller = nullptr;
    Progress::get().Clear();
}

// Unlike an enemy, a fallen player keeps its body and its death flag stays false; the loss shows
// in the controller's outcome.
TEST_F(CreatureTest, ThePlayersDeathEndsTheStageAndKeepsTheBody) {
    Player& p = makeCreature<Player>();
    Controller& flow = world().create("Controller").addComponent<Controller>();
    Library::get().controller = &flow;
    Library::get().player = &p;
    Connection::get().reachable = [] { return true; };
    frames(1);
    p.SetHealth(-150);
    EXPECT_EQ(flow.outcome(), Controller::Outcome::Lost);
    EXPECT_FALSE(p.death);
    EXPECT_TRUE(p.body);
    // A revived player goes on with the same body, and its next fall ends the stage again.
    flow.ResumeGame();
    EXPECT_EQ(flow.outcome(), Controller::Outcome::Playing);
    p.SetHealth(-1000);
    EXPECT_EQ(flow.outcome(), Controller::Outcome::Lost);
    flow.OnSceneQuit();
    Connection::get().reachable = {};
    Library::get().controller = nullptr;
    Library::get().player = nullptr;
}

TEST_F(CreatureTest, StaminaChargesFivePerSecondUpToNinetyFive) {
    Creature& c = makeCreature();
    frames(1);
    c.SetStamina(0);  // exactly 100: no charge
    EXPECT_FALSE(c.staminaCharging);
    c.SetStamina(-100);
    EXPECT_TRUE(c.staminaCharging);
    // At 5 per second, 95 is reached after 19 s; 18.9 s gives 94.5. From there the rate is the
    // remaining gap, so 100 is only approached, hence the tolerance below.
    runner.seconds(18.9);
    EXPECT_LT(c.stamina, 95.0f);
    runner.seconds(0.2);
    EXPECT_GE(c.stamina, 94.99f);
    runner.seconds(60);
    EXPECT_NEAR(c.stamina, 100.0f, 0.01f);
}

TEST_F(CreatureTest, StaminaAboveFullTakesOneFrameOffAndStops) {
    Creature& c = makeCreature();
    frames(1);
    c.stamina = 150;    // after a revival
    c.SetStamina(-60);  // 90: a charge starts
    frames(1);
    // Set directly while the charge is running, so its next step meets a gap below zero.
    c.stamina = 120;
    frames(1);
    // d = min(100 - 120, 5) = -20: one frame's worth off, then the charge ends.
    EXPECT_NEAR(c.stamina, 120 - 20.0f / 30.0f, 1e-4);
    EXPECT_FALSE(c.staminaCharging);
    // A charge still running would go on pulling stamina down towards 100 in these frames.
    frames(5);
    EXPECT_NEAR(c.stamina, 120 - 20.0f / 30.0f, 1e-4);
}
