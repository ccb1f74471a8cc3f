/*
 * Drives single enemies through their decisions: turning at obstacles, choosing food, fleeing,
 * starting up, swimming, showing health and receiving abilities. The fixture builds the enemy and
 * its surroundings; a test then either runs frames, so that the enemy acts by itself, or calls
 * React, GoEat or Begin and reads the result at once. The fields read most are direction, target
 * and rayDistance, which change together when an enemy takes up or drops food. Static counters in
 * two small helper classes record calls that leave no other trace.
 */
#include <glm/geometric.hpp>

#include "core/Hand.hpp"
#include "core/Scene.hpp"
#include "play/creature/AbilityRegistry.hpp"
#include "tests/play/enemy/EnemyFixture.hpp"

namespace {

// Counts the sound objects the stage flow makes.
class SoundProbe : public eng::ComponentOf<SoundProbe> {
public:
    // Static, so the count outlives a test's world and has to be zeroed before the calls it
    // measures.
    static inline int made = 0;
    void awake() override { ++made; }
};

// An ability that notes the enemy it was handed.
class NotingAbility : public Ability {
public:
    using Ability::Ability;
    static inline int assigned = 0;
    void AssignEnemyAbility(Enemy&) override { ++assigned; }
};

// Compares both components, so the length counts too: for a plant at {5, 0} the direction must be
// {1, 0}, not {5, 0}.
void expectDirection(const Enemy& e, glm::vec2 expected) {
    EXPECT_NEAR(e.direction.x, expected.x, 1e-4);
    EXPECT_NEAR(e.direction.y, expected.y, 1e-4);
}

}  // namespace

TEST_F(EnemyTest, BlockedOnThreeSidesKeepsItsDirectionAndTriesAgain) {
    Enemy& e = makeEnemy(false);
    frames(1);
    e.direction = {0, -1};  // facing -y: right is +x, straight back is +y
    // Each wall's near face is 2.3 units from the enemy, 2.5 less half of the 0.4 thickness, and
    // the 6-unit lengths overlap at the corners, so there is no gap to slip through.
    wall({0, -2.5f}, {6, 0.4f});
    eng::SceneObject& right = wall({2.5f, 0}, {0.4f, 6});
    wall({-2.5f, 0}, {0.4f, 6});
    wall({0, 2.5f}, {6, 0.4f});
    frames(3);
    expectDirection(e, {0, -1});
    EXPECT_TRUE(e.CastRay({0, -1}));

    // With the right side open the next frame takes it, and forgets what it was after.
    world().destroyImmediate(right);
    // This meat lies beyond the front wall. If it stayed the target, the enemy would aim back at
    // {0, -1} instead of taking the open side.
    e.target = &makeMeat({0, -6});
    frames(1);
    expectDirection(e, {1, 0});
    EXPECT_FALSE(e.target);
}

TEST_F(EnemyTest, APlantEaterTurnsToEveryNewPlantAndKeepsNoTarget) {
    Enemy& e = makeEnemy(false);
    frames(1);
    Sensor& sensor = *e.object().getComponentInChildren<Sensor>();
    // The distances are 5, 2 and 8, so the last plant is farther than the one before it and still
    // wins: for a plant eater the newest counts, not the nearest.
    const struct {
        glm::vec2 at, direction;
    } plants[] = {{{5, 0}, {1, 0}}, {{0, -2}, {0, -1}}, {{-8, 0}, {-1, 0}}};
    for (const auto& p : plants) {
        sensor.React(*makePlant(p.at).collider);
        expectDirection(e, p.direction);
        EXPECT_FALSE(e.target);
        // The ray is shortened to 2 on the way to food, even though a plant is not kept as a
        // target.
        EXPECT_EQ(e.rayDistance, 2);
    }
    // Meat is no food for it, whatever meat itself says.
    sensor.React(*makeMeat({0, 4}).object().getComponent<eng::Collider2D>());
    expectDirection(e, {-1, 0});
}

TEST_F(EnemyTest, AMeatEaterSwitchesOnlyToStrictlyNearerFood) {
    Enemy& e = makeEnemy(true);
    frames(1);
    Sensor& sensor = *e.object().getComponentInChildren<Sensor>();
    auto react = [&](IFood& food) {
        // IFood is cast across to the component side of the same object to reach its collider. The
        // reference form throws if a food is not a component, so a wrong argument cannot pass
        // unnoticed.
        sensor.React(*dynamic_cast<eng::Component&>(food).object().getComponent<eng::Collider2D>());
    };
    Meat& first = makeMeat({5, 0});
    react(first);
    EXPECT_TRUE(e.target == &first);
    // At distance 3 against 5 this one takes over. The next piece is also 3 away and must not,
    // because a tie keeps the old target.
    Meat& nearer = makeMeat({0, 3});
    react(nearer);
    EXPECT_TRUE(e.target == &nearer);
    expectDirection(e, {0, 1});
    const struct {
        glm::vec2 at;
        const char* what;
    } ignored[] = {{{-3, 0}, "as near"}, {{0, -8}, "farther"}};
    for (const auto& k : ignored) {
        react(makeMeat(k.at));
        EXPECT_TRUE(e.target == &nearer) << k.what;
    }
    // A plant is never its food, and its own body never its business.
    react(makePlant({0, 1}));
    EXPECT_TRUE(e.target == &nearer);
    react(*e.carrion);
    EXPECT_TRUE(e.target == &nearer);

    // Every frame it aims at its target again.
    nearer.node().setPosition({-4, 0, 0});
    frames(1);
    // Not an exact match, since the enemy may have moved off the origin during the frame.
    EXPECT_LT(e.direction.x, -0.99f);
}

TEST_F(EnemyTest, DangerSendsItAwayButAChaserKeepsItsTarget) {
    Enemy& e = makeEnemy(true, 0);
    Enemy& big = makeEnemy(true, 2, {3, 0});
    frames(1);
    Meat& meat = makeMeat({0, 5});
    e.GoEat(meat);
    e.object().getComponentInChildren<Sensor>()->React(*big.body->getComponent<eng::Collider2D>());
    // No frame has run since React, so this is the direction it set, before the enemy aims at its
    // target again.
    expectDirection(e, {-1, 0});
    EXPECT_TRUE(e.target == &meat);
}

TEST_F(EnemyTest, AtStage44ASpeedOfTenBecomes775) {
    Info::get().enemyBoost = Info::EnemyBoostForStage(44);
    Enemy& e = makeEnemy(true);
    e.speed = 10;
    // Begin applies the boost to the speed, so both the boost and the speed of 10 must be set
    // before it.
    e.Begin({4, 4, 0});
    EXPECT_FLOAT_EQ(e.speed, 7.75f);
    EXPECT_TRUE(e.isPlayingLegsAnimation);
}

TEST_F(EnemyTest, BeginHeadsWithinFortyFiveDegreesOfTheFacing) {
    Scene::get().current = SceneName::Game;
    makePlayer(true, 0, {0, 10});
    for (int i = 0; i < 20; ++i) {
        Enemy& e = makeEnemy(true);
        e.Begin({0, 0, 0});
        // Toward the player is +y; the body faces -up, so its rotation is 180 degrees.
        const float length = glm::length(e.direction);
        // The heading is not normalised, so its length is checked first and then divided out. The
        // dot product with +y is then the cosine of the angle, and 0.7071 is the cosine of 45
        // degrees.
        EXPECT_GE(length, 0.70f);
        EXPECT_LE(length, 1.0001f);
        EXPECT_GE(glm::dot(e.direction / length, glm::vec2(0, 1)), 0.7071f - 1e-4f);
    }
    // The scene is reached through a shared accessor, so it is set to Menu for later tests. The
    // checks above are EXPECTs, which let this line run even when one fails.
    Scene::get().current = SceneName::Menu;
}

TEST_F(EnemyTest, ASwimmersRayPassesOverWater) {
    Enemy& e = makeEnemy(true);
    frames(1);
    lake({0, -3}, {4, 2});
    EXPECT_TRUE(e.CastRay({0, -1}));
    e.EnableSwimming(0);
    EXPECT_EQ(e.layer, Layer::ground);
    // The same cast that the water stopped now meets nothing, because the enemy's layer has been
    // narrowed to the ground.
    EXPECT_FALSE(e.CastRay({0, -1}));
}

TEST_F(EnemyTest, TheHealthBarShowsWhileHurtAndShrinksTowardItsLeftEnd) {
    Enemy& e = makeEnemy(false);
    frames(1);
    ASSERT_EQ(e.maxHealth, 100);
    EXPECT_FALSE(e.healthBarParent);
    e.SetHealth(-70);
    ASSERT_TRUE(e.healthBarParent);
    ASSERT_TRUE(e.spriteRenderer);
    // A full bar is 3.2 wide, so 30 of 100 health gives 0.96. The centre moves left by half of the
    // missing 2.24, to -1.12, which keeps the left end in place; an empty bar ends at -1.6.
    EXPECT_NEAR(e.spriteRenderer->size.x, 0.96f, 1e-4);
    EXPECT_NEAR(e.spriteRenderer->size.y, 0.3f, 1e-6);
    EXPECT_NEAR(e.healthBar->localPosition().x, -1.12f, 1e-4);

    // Eaten back to full health: the bar goes.
    e.Eat(Food{}, 50);
    frames(1);
    EXPECT_FALSE(e.healthBarParent);

    // At or below zero the bar is empty, not drawn at the sprite's own size.
    e.SetHealth(-300);
    ASSERT_TRUE(e.spriteRenderer);
    EXPECT_EQ(e.spriteRenderer->size.x, 0);
    EXPECT_FALSE(e.spriteRenderer->enabled());
    EXPECT_NEAR(e.healthBar->localPosition().x, -1.6f, 1e-4);
}

TEST_F(EnemyTest, OnlyAMeatEaterMakesTheEnemySoundAndItsStaminaStays) {
    eng::SceneObject& sound = world().createTemplate("EnemySound");
    sound.addComponent<SoundProbe>();
    Controller& flow = world().create("Controller").addComponent<Controller>();
    flow.enemySound = &sound;
    Library::get().controller = &flow;
    Enemy& meat = makeEnemy(true);
    Enemy& plant = makeEnemy(false, 0, {10, 0});
    frames(1);
    SoundProbe::made = 0;
    plant.PlaySound();
    EXPECT_EQ(SoundProbe::made, 0);
    // The target and the short ray are set by hand so that Eat has something to clear.
    meat.target = &makeMeat({0, 3});
    meat.rayDistance = 2;
    meat.Eat(Food{}, 1);
    EXPECT_EQ(SoundProbe::made, 1);
    EXPECT_FALSE(meat.target);
    EXPECT_EQ(meat.rayDistance, Enemy::constRayDistance);
    meat.SetStamina(-50);
    // SetStamina has no effect on an enemy: it stays at 100 after a loss of 50.
    EXPECT_EQ(meat.stamina, 100);
}

TEST_F(EnemyTest, AnAbilityWhosePartIsMissingIsNotGiven) {
    for (const char* name : {"Claw", "Shooting"})
        AbilityRegistry::Register(name, [](Creature& c, int level, const HeldParts&) {
            return std::make_unique<NotingAbility>(c, level);
        });
    Enemy& e = makeEnemy(true);
    e.textAbilities = {"Claw", "Shooting"};
    // One spike and no claw: of the two abilities, only Shooting finds a part to hold it.
    e.spikes.push_back(&world().create("Spike", e.root.get()).addComponent<Hand>());
    NotingAbility::assigned = 0;
    e.Begin({0, 0, 0});
    // A refused ability leaves a null in its place, so the indices still match textAbilities and
    // users of the list must check for null.
    ASSERT_EQ(e.abilities.size(), 2u);
    EXPECT_EQ(e.abilities[0], nullptr);  // no claws to hold it
    ASSERT_NE(e.abilities[1], nullptr);
    EXPECT_EQ(NotingAbility::assigned, 1);
}
