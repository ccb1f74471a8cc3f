/*
 * Checks the rules of food directly on the food objects, with no mouth in between: who may eat or
 * fear a body, what a bite does to the body's owner, how a meat piece is used up and how poison
 * passes on. A creature's body is reached as its carrion. Each test runs one frame before it sets
 * or reads creature state, and another where an eaten object has to be gone from the world.
 */
#include "core/Info.hpp"
#include "play/creature/Player.hpp"
#include "play/food/Meat.hpp"
#include "tests/play/CreatureFixture.hpp"

TEST_F(CreatureTest, WhoMayEatWhom) {
    struct Case {
        int bodyLevel;
        bool bodyMeatEater;
        bool bodyUntouchable;
        int otherLevel;
        bool otherMeatEater;
        bool eatable, dangerous;
    } cases[] = {
        {1, true, false, 1, true, false, false},     // equals neither eat nor fear each other
        {1, true, false, 2, true, true, false},      // a bigger meat eater may eat it
        {-1, false, false, 3, false, false, false},  // a plant eater never eats a body
        {4, true, false, 3, false, false, true},     // a bigger meat eater is a danger
        {4, false, false, 3, false, false, false},   // a big plant eater is not
        {0, true, true, 2, true, false, false},      // nothing eats or fears the untouchable
        {3, true, true, 0, true, false, false},
    };
    for (const auto& k : cases) {
        Creature& body = makeCreature(k.bodyLevel);
        Creature& other = makeCreature(k.otherLevel);
        // The flags are set after this frame, so nothing it does to a new creature can overwrite
        // them before the checks.
        frames(1);
        body.meatEater = k.bodyMeatEater;
        body.untouchable = k.bodyUntouchable;
        other.meatEater = k.otherMeatEater;
        EXPECT_EQ(body.carrion->IsEatable(other), k.eatable)
            << k.bodyLevel << " by " << k.otherLevel;
        EXPECT_EQ(body.carrion->IsDangerous(other), k.dangerous)
            << k.bodyLevel << " to " << k.otherLevel;
        // A body's size is its level plus 3: level -1 gives 2, level 4 gives 7.
        EXPECT_FLOAT_EQ(body.carrion->GetSize(), static_cast<float>(k.bodyLevel + 3));
    }
}

TEST_F(CreatureTest, ABittenPlayerLosesFortyAnEatenEnemyDiesWithoutRemains) {
    eng::SceneObject& meat = world().createTemplate("Meat");
    meat.addComponent<Meat>();
    // With a meat template in place, finding no meat later means the eaten enemy left none, not
    // that there was nothing to copy.
    Info::get().meat = &meat;
    Player& player = makeCreature<Player>();
    TestEnemy& enemy = makeCreature<TestEnemy>(1);
    frames(1);
    player.carrion->Eat();
    EXPECT_FLOAT_EQ(player.health, 60);
    EXPECT_FALSE(player.death);
    enemy.carrion->Eat();
    frames(1);
    EXPECT_TRUE(enemy.death);
    EXPECT_TRUE(world().findObjectsOfType<Meat>().empty());
    Info::get().meat = nullptr;
}

TEST_F(CreatureTest, MeatIsEatenOnceAndFoundFromItsCollider) {
    eng::SceneObject& piece = world().create("Meat");
    piece.node().setPosition({3, 4, 0});
    auto& m = piece.addComponent<Meat>();
    m.food.poison = true;
    Creature& c = makeCreature();
    frames(1);
    EXPECT_TRUE(m.IsEatable(c));
    EXPECT_FALSE(m.IsDangerous(c));
    EXPECT_EQ(m.GetPosition(), glm::vec2(3, 4));
    EXPECT_FLOAT_EQ(m.GetSize(), 0.75f);
    EXPECT_TRUE(m.Eat().poison);
    // The eaten piece is looked for only after a frame, which gives its removal time to take
    // effect.
    frames(1);
    EXPECT_TRUE(world().findObjectsOfType<Meat>().empty());

    auto* bodyCollider = c.body->getComponent<eng::Collider2D>();
    EXPECT_EQ(Info::GetCreatureFromMeat(*bodyCollider), &c);
    // Only the body's collider leads back to the creature; its capsule collider gives null.
    EXPECT_EQ(Info::GetCreatureFromMeat(*c.capsuleCollider), nullptr);
}

TEST_F(CreatureTest, PoisonedFoodPoisonsUnlessImmune) {
    Creature& c = makeCreature(2);
    Creature& immune = makeCreature(2);
    frames(1);
    // A resistance of 0 means immunity here: severity stays at -1, the value of a creature that is
    // not poisoned, and its own body stays free of poison.
    immune.poisonResistence = 0;
    c.Eat(Food{true}, 1);
    immune.Eat(Food{true}, 1);
    EXPECT_GE(c.poisoningSeverity, 0);
    EXPECT_TRUE(c.carrion->food.poison);
    EXPECT_EQ(immune.poisoningSeverity, -1);
    EXPECT_FALSE(immune.carrion->food.poison);
}
