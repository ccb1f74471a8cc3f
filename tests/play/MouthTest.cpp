#include "content/lands/LandFood.hpp"
#include "play/creature/Player.hpp"
#include "play/food/Bush.hpp"
#include "play/food/Meat.hpp"
#include "tests/play/CreatureFixture.hpp"

namespace {

enum class Kind { MeatPiece, BushPlant, Body };

}  // namespace

// Who eats whom, through a mouth: meat pieces and plants feed every mouth, a body only a
// strictly bigger meat eater, an untouchable body nobody. Each unit eaten gives 0.05 growth.
TEST_F(CreatureTest, AMouthEatsWhatItsOwnerMay) {
    struct Case {
        const char* what;
        int eaterLevel;
        bool eaterMeat;
        Kind kind;
        int bodyLevel;
        bool untouchable;
        float units;  // 0: not eaten
    } cases[] = {
        {"plant eater, meat piece", 0, false, Kind::MeatPiece, 0, false, 0.75f},
        {"meat eater, bush", 0, true, Kind::BushPlant, 0, false, 1.15f},
        {"equal levels", 1, true, Kind::Body, 1, false, 0},
        {"one level up", 2, true, Kind::Body, 1, false, 4},
        {"plant eater, small body", 3, false, Kind::Body, 0, false, 0},
        {"untouchable body", 4, true, Kind::Body, 0, true, 0},
    };
    float x = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        x += 100;  // each case on its own, out of reach of the others
        TestEnemy& eater = makeCreature<TestEnemy>(k.eaterLevel, {x, 0});
        Mouth& mouth = giveMouth(eater);
        IFood* food = nullptr;
        TestEnemy* body = nullptr;
        if (k.kind == Kind::MeatPiece) {
            food = &world().create("Meat").addComponent<Meat>();
        } else if (k.kind == Kind::BushPlant) {
            eng::SceneObject& o = world().create("Bush");
            o.node().setPosition({x + 20, 0, 0});
            o.addComponent<eng::CircleCollider2D>().setIsTrigger(true);
            content::landFood::makeBush(o);
            food = o.getComponent<Bush>();
        } else {
            body = &makeCreature<TestEnemy>(k.bodyLevel, {x + 40, 0});
            food = body->carrion.get();
        }
        frames(1);
        eater.meatEater = k.eaterMeat;
        if (body) body->untouchable = k.untouchable;
        const float before = eater.size;
        mouth.TryToEat(*food);
        EXPECT_NEAR(eater.size - before, k.units * 0.05f, 1e-5);
        if (body) {
            EXPECT_EQ(body->death, k.units > 0);
        }
        frames(1);
    }
}

// The mouth reads a body's size after the bite, and only then feeds its owner.
TEST_F(CreatureTest, APlayerBitingALevelTwoBodyGainsFiveUnits) {
    Player& p = makeCreature<Player>(3);
    Mouth& mouth = giveMouth(p);
    TestEnemy& prey = makeCreature<TestEnemy>(2, {30, 0});
    frames(1);
    p.meatEater = true;
    p.SetHealth(-50);
    const float health = p.health, size = p.size;
    mouth.TryToEat(*prey.carrion);
    EXPECT_FLOAT_EQ(p.health - health, 25);
    EXPECT_NEAR(p.size - size, 0.25f, 1e-5);
    EXPECT_TRUE(prey.death);
}

// An enemy that bit the player's body waits a second before its next bite, so the player
// loses 40 health at most once a second to that mouth; other food does not pause it.
TEST_F(CreatureTest, AnEnemyMouthPausesASecondAfterBitingABody) {
    auto [player, enemy, mouth] = playerAndBiter();
    int bites = 0;
    float last = player.health;
    for (int f = 0; f < 75; ++f) {  // two and a half seconds, a bite tried every frame
        mouth.TryToEat(*player.carrion);
        if (player.health < last) ++bites;
        last = player.health;
        frames(1);
    }
    EXPECT_EQ(bites, 3);  // at 0, 1 and 2 seconds

    // Meat pieces are eaten back to back.
    TestEnemy& other = makeCreature<TestEnemy>(0, {60, 0});
    Mouth& otherMouth = giveMouth(other);
    frames(1);
    const float size = other.size;
    for (int i = 0; i < 3; ++i)
        otherMouth.TryToEat(world().create("Meat").addComponent<Meat>());
    EXPECT_NEAR(other.size - size, 3 * 0.75f * 0.05f, 1e-5);
}

// The mouth bites what its trigger starts touching, and a collider without food is ignored.
TEST_F(CreatureTest, TheMouthBitesOnTouch) {
    TestEnemy& eater = makeCreature<TestEnemy>(0, {0, 0});
    giveMouth(eater);
    eng::SceneObject& rock = world().create("Rock");
    rock.addComponent<eng::CircleCollider2D>().setIsTrigger(true);
    frames(2);
    const float size = eater.size;
    eng::SceneObject& piece = world().create("Meat");
    piece.addComponent<eng::CircleCollider2D>().setIsTrigger(true);
    piece.addComponent<Meat>();
    frames(2);
    EXPECT_NEAR(eater.size - size, 0.75f * 0.05f, 1e-5);
    EXPECT_TRUE(world().findObjectsOfType<Meat>().empty());
}

// Two mouths that reach one meat piece or one enemy's body in the same step: the first eats it,
// the second gets nothing.
TEST_F(CreatureTest, MeatAndABodyFeedOneMouthOnly) {
    TestEnemy& a = makeCreature<TestEnemy>(2, {0, 0});
    TestEnemy& b = makeCreature<TestEnemy>(2, {30, 0});
    TestEnemy& prey = makeCreature<TestEnemy>(0, {60, 0});
    Mouth& ma = giveMouth(a);
    Mouth& mb = giveMouth(b);
    frames(1);
    a.meatEater = b.meatEater = true;
    Meat& piece = world().create("Meat").addComponent<Meat>();
    ma.TryToEat(piece);
    mb.TryToEat(piece);
    EXPECT_NEAR(a.size, 0.75f * 0.05f, 1e-5);
    EXPECT_FLOAT_EQ(b.size, 0);

    ma.TryToEat(*prey.carrion);
    mb.TryToEat(*prey.carrion);
    EXPECT_TRUE(prey.death);
    EXPECT_NEAR(a.size, (0.75f + 3) * 0.05f, 1e-5);
    EXPECT_FLOAT_EQ(b.size, 0);
}

// The pause ends after its second even when the mouth was switched off meanwhile.
TEST_F(CreatureTest, AMouthSwitchedOffDuringItsPauseOpensAgain) {
    auto [player, enemy, mouth] = playerAndBiter();
    mouth.TryToEat(*player.carrion);
    const float bitten = player.health;
    mouth.object().setActive(false);
    frames(40);
    mouth.object().setActive(true);
    mouth.TryToEat(*player.carrion);
    EXPECT_FLOAT_EQ(player.health, bitten - 40);
}
