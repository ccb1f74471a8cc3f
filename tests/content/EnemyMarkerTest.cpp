#include <gtest/gtest.h>

#include "CreatureContentFixture.hpp"
#include "content/enemies/DangerMarker.hpp"
#include "content/enemies/EnemyRoster.hpp"
#include "core/Library.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "play/creature/Player.hpp"
#include "play/enemy/Enemy.hpp"

namespace {

using Kind = content::DangerMarker::Kind;

class EnemyMarkerTest : public CreatureContentTest {
protected:
    EnemyMarkerTest() : roster(content::enemyRoster(world())) {}
    ~EnemyMarkerTest() override { Library::get().player.reset(); }

    Player& player(bool meat, int size) {
        auto& p = *eng::instantiate(*templates.player).getComponent<Player>();
        p.meatEater = meat;
        p.startSize = size;
        Library::get().player = &p;
        return p;
    }
    Enemy& enemy(bool meat, int size, glm::vec3 at = {6, 0, 0}, int index = 0) {
        auto& e = *eng::instantiate(*(meat ? roster.meat[index] : roster.plant[index]))
                       .getComponent<Enemy>();
        e.startSize = size;
        e.Begin(at);
        e.speed = 0;
        return e;
    }
    static Kind shown(Enemy& e) {
        auto* m = e.object().getComponent<content::DangerMarker>();
        if (!m->sprite->enabled()) return Kind::None;
        for (Kind k : {Kind::Danger, Kind::Armed, Kind::Prey, Kind::ArmedPrey})
            if (m->sprite->sprite == content::DangerMarker::SpriteFor(k)) return k;
        return Kind::None;
    }

    content::EnemyRoster roster;
};

}  // namespace

// The mark tells what the enemy is to the player by the rules the mouths use.
TEST_F(EnemyMarkerTest, TheMarkTellsWhoCanEatWhom) {
    // Only a meat eater eats creatures, and only smaller ones. Equal sizes give None, and so does
    // a plant eater of size 2 beside a meat eating player of size 0: it is too big to be eaten and
    // does not hunt.
    const struct {
        bool playerMeat;
        int playerSize;
        bool enemyMeat;
        int enemySize;
        Kind kind;
    } cases[] = {
        {false, 0, true, 1, Kind::Danger}, {false, 0, true, 0, Kind::None},
        {true, 1, true, 0, Kind::Prey},    {true, 1, false, 0, Kind::Prey},
        {false, 1, false, 0, Kind::None},  {true, 0, true, 2, Kind::Danger},
        {true, 0, false, 2, Kind::None},
    };
    for (const auto& k : cases) {
        Player& p = player(k.playerMeat, k.playerSize);
        Enemy& e = enemy(k.enemyMeat, k.enemySize);
        runner.frames(1);
        EXPECT_EQ(content::DangerMarker::KindFor(e, p), k.kind) << k.playerSize << k.enemySize;
        EXPECT_EQ(shown(e), k.kind) << k.playerSize << k.enemySize;
        // Removed at once, so the next pair never shares the world with this one.
        world().destroyImmediate(p.object());
        world().destroyImmediate(e.object());
    }
}

// A creature that cannot eat the player but claws, shoots or spins webs at it has a mark of its
// own; prey that fights back has the prey's mark ringed with spikes. Being eaten outranks all.
TEST_F(EnemyMarkerTest, ArmedCreaturesHaveAMarkOfTheirOwn) {
    constexpr int snapjaw = 11;    // meat eater with claws
    constexpr int spinehog = 9;    // plant eater with spikes
    constexpr int vinewalker = 8;  // plant eater with webs
    const struct {
        bool playerMeat;
        int playerSize;
        bool webWalker;
        bool enemyMeat;
        int enemyIndex;
        int enemySize;
        Kind kind;
    } cases[] = {
        {false, 0, false, false, spinehog, 0, Kind::Armed},
        {false, 0, false, false, vinewalker, 0, Kind::Armed},
        {false, 0, true, false, vinewalker, 0, Kind::None},  // webs hold no web walker
        {true, 1, false, true, snapjaw, 0, Kind::ArmedPrey},
        {false, 0, false, true, snapjaw, 1, Kind::Danger},
    };
    for (const auto& k : cases) {
        Player& p = player(k.playerMeat, k.playerSize);
        p.webWalker = k.webWalker;
        Enemy& e = enemy(k.enemyMeat, k.enemySize, {6, 0, 0}, k.enemyIndex);
        runner.frames(1);
        EXPECT_EQ(shown(e), k.kind) << k.enemyIndex << " size " << k.enemySize;
        world().destroyImmediate(p.object());
        world().destroyImmediate(e.object());
    }
}

TEST_F(EnemyMarkerTest, TheMarkFollowsGrowthAndHiding) {
    Player& p = player(true, 0);
    // One size below the player's 0, so it starts as prey; the later start size of 1 turns the
    // same enemy into a danger.
    Enemy& e = enemy(true, -1);
    runner.frames(1);
    EXPECT_EQ(shown(e), Kind::Prey);
    e.startSize = 1;
    e.SetSize(0);
    runner.frames(1);
    EXPECT_EQ(shown(e), Kind::Danger);
    p.untouchable = true;  // camouflaged: nothing can eat it
    runner.frames(1);
    EXPECT_EQ(shown(e), Kind::None);

    // Over the body, tipped toward the camera, with the bar beside it when hurt.
    p.untouchable = false;
    e.SetHealth(-40);
    runner.frames(1);
    auto* m = e.object().getComponent<content::DangerMarker>();
    ASSERT_TRUE(e.healthBarParent);
    // Smaller z is nearer the camera, so the mark has to stand more than 1.5 units in front of the
    // model. It sits to the left of the health bar at the same depth.
    EXPECT_LT(m->mark->position().z, e.model->position().z - 1.5f);
    EXPECT_LT(m->mark->position().x, e.healthBarParent->position().x);
    EXPECT_NEAR(m->mark->position().z, e.healthBarParent->position().z, 1e-4);
}
