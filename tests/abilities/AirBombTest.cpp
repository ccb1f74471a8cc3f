/*
 * Checks the push formula of the air bomb on its own, then plays the ability out in a simulated
 * creature world. The first ActiveAbility(0) pays stamina and leaves a bomb, and the second sets
 * it off; frames then run so that the physics step turns the push into velocity. Results are read
 * from the creatures' rigidbodies, their locks and speed, and the particle systems and audio
 * sources found in the world. The effect templates and the music player are global state, so they
 * are set before an ability is used.
 */
#include <cmath>

#include "abilities/AirBomb.hpp"
#include "content/music/MusicPlayer.hpp"
#include "core/Library.hpp"
#include "core/Music.hpp"
#include "core/Templates.hpp"
#include "engine/anim/ParticleSystem.hpp"
#include "engine/audio/AudioSource.hpp"
#include "tests/abilities/AttackFixture.hpp"

namespace {

class AirBombTest : public AttackTest {
protected:
    // The base constructor has already filled templates, so the globals can be set from it before
    // a test body makes a bomb.
    AirBombTest() {
        Templates::get().airBomb = templates.airBomb;
        Templates::get().explosion = templates.explosion;
        Templates::get().stunEffect = templates.stunEffect;
    }
    // A stun is recognised by a particle system below the creature's own model, so the burst
    // elsewhere in the world does not count.
    static bool showsStun(Creature& c) {
        return c.model->object().getComponentInChildren<eng::ParticleSystem>() != nullptr;
    }
    // A bomber at the origin with the bomb at level, and a creature 4 north of it, settled.
    struct Pair {
        Creature& bomber;
        Creature& near;
    };
    // The ability is added before the two frames run, so both creatures and the bomb ability have
    // settled when a test triggers it. Pair holds references, which stay usable only while the
    // creatures exist.
    Pair bomberAndNeighbour(int level) {
        Creature& a = makeCreature(0, {0, 0});
        a.abilities.push_back(std::make_unique<AirBomb>(a, level));
        Creature& near = makeCreature(0, {0, 4});
        frames(2);
        return {a, near};
    }
};

TEST(AirBombPush, StrongestAtTheCentreAndNoneAtTheRange) {
    struct Case {
        glm::vec2 offset;
        int range;
        float strength;
    };
    // The expected strength is 2500 times the root of range minus distance: offset {3, 4} is 5
    // away, so range 12 leaves 7 and gives about 6614. At 7.99 of 8 only 0.01 is left, giving 250.
    // From the range outward it is 0, so no root of a negative number may appear.
    const Case cases[] = {
        {{0, 1e-4f}, 12, 2500 * std::sqrt(12.0f)},  // ≈ 8660
        {{3, 4}, 12, 2500 * std::sqrt(7.0f)},
        {{0, -7.99f}, 8, 2500 * std::sqrt(0.01f)},
        {{12, 0}, 12, 0},
        {{20, 0}, 8, 0},
        {{0, 0}, 8, 0},  // right on the bomb there is no way out: no push, and no NaN
    };
    for (const Case& c : cases) {
        const glm::vec2 f = AirBomb::PushForce(c.offset, c.range);
        EXPECT_NEAR(glm::length(f), c.strength, 0.5f) << c.offset.x << "," << c.offset.y;
        EXPECT_FALSE(std::isnan(f.x) || std::isnan(f.y));
        // A positive dot product means the push points along the offset, away from the bomb. Zero
        // pushes have no direction and are left out.
        if (c.strength > 0) {
            EXPECT_GT(glm::dot(f, c.offset), 0);
        }
    }
}

TEST_F(AirBombTest, FirstTriggerDropsTheBombSecondBlowsItUp) {
    Creature& a = makeCreature(0, {0, 0});
    a.abilities.push_back(std::make_unique<AirBomb>(a, 2));  // range 8, stun 0.6
    Creature& near = makeCreature(0, {0, 5});
    Creature& far = makeCreature(0, {0, 15});
    frames(2);
    a.ActiveAbility(0);
    EXPECT_FLOAT_EQ(a.stamina, 100 - 46);
    AirBomb& bomb = static_cast<AirBomb&>(*a.abilities[0]);
    ASSERT_TRUE(bomb.bomb);
    EXPECT_FALSE(bomb.IsInUse());
    // The bomb lies half a body toward +y, behind the bomber. That is why the blast sends the
    // bomber toward −y and the neighbour at y = 5 toward +y.
    EXPECT_NEAR(bomb.bomb->position.y, a.GetHalfOfBodySize(), 1e-3f);

    // Stamina is noted after the drop and compared with no frame in between, so recharging cannot
    // blur the check that detonating costs nothing.
    const float staminaAtDrop = a.stamina;
    a.ActiveAbility(0);  // the detonation is free
    EXPECT_FALSE(bomb.bomb);
    EXPECT_FLOAT_EQ(a.stamina, staminaAtDrop);
    frames(1);
    EXPECT_GT(near.rigidbody->velocity().y, 0.1f);  // pushed away from the bomb
    EXPECT_LT(a.rigidbody->velocity().y, -0.1f);    // the bomber too
    EXPECT_NEAR(glm::length(far.rigidbody->velocity()), 0, 1e-4f);
    EXPECT_FLOAT_EQ(near.speedController, 0);  // stunned
    EXPECT_FLOAT_EQ(a.speedController, 1);     // but never the bomber
    EXPECT_TRUE(showsStun(near));
    EXPECT_FALSE(showsStun(a));
    // At least two: the burst itself and the stun effect on the neighbour.
    EXPECT_TRUE(world().findObjectsOfType<eng::ParticleSystem>().size() >= 2);
    // Just past the 0.6 s stun of level 2.
    runner.seconds(0.7);
    EXPECT_FLOAT_EQ(near.speedController, 1);
    EXPECT_FALSE(showsStun(near));
    // The burst has played out and goes; it does not stay for the rest of the stage.
    runner.seconds(AirBomb::explosionTime);
    EXPECT_TRUE(world().findObjectsOfType<eng::ParticleSystem>().empty());
}

// Level 0 has a stun of 0 but a full range of 8, so the neighbour 4 away is pushed without being
// locked.
TEST_F(AirBombTest, AtLevelZeroNobodyIsStunned) {
    auto [a, near] = bomberAndNeighbour(0);
    a.ActiveAbility(0);
    a.ActiveAbility(0);
    frames(1);
    EXPECT_FALSE(near.isAbilityLocked);
    EXPECT_GT(near.rigidbody->velocity().y, 0.1f);
}

// The bomb's object is destroyed from outside while the ability still refers to the bomb. The next
// trigger must clear that reference without a push or a stun, and without dropping a new bomb.
TEST_F(AirBombTest, ABombWhoseObjectIsGoneTouchesNothing) {
    auto [a, near] = bomberAndNeighbour(2);
    a.ActiveAbility(0);
    AirBomb& bomb = static_cast<AirBomb&>(*a.abilities[0]);
    ASSERT_TRUE(bomb.bomb && bomb.bomb->gameObject);
    eng::destroy(*bomb.bomb->gameObject);
    frames(1);
    a.ActiveAbility(0);
    frames(1);
    EXPECT_FALSE(bomb.bomb);
    EXPECT_NEAR(glm::length(near.rigidbody->velocity()), 0, 1e-4f);
    EXPECT_FALSE(near.isAbilityLocked);
}

TEST_F(AirBombTest, TooLittleStaminaDropsNoBomb) {
    Creature& a = makeCreature();
    a.abilities.push_back(std::make_unique<AirBomb>(a, 0));
    frames(1);
    // One short of the 55 that level 0 costs. It is set after the frame, so nothing is recharged
    // before the trigger.
    a.stamina = 54;
    a.ActiveAbility(0);
    EXPECT_FALSE(static_cast<AirBomb&>(*a.abilities[0]).bomb);
    EXPECT_FLOAT_EQ(a.stamina, 54);
}

TEST_F(AirBombTest, TheBurstIsHeardOnceWithTheMusicPlayerSwitchedOffOrWithoutOne) {
    world().addSystem(std::make_unique<eng::Audio>());
    for (const bool withMusic : {true, false}) {
        // Each pass starts without a player, so the second one really runs without any.
        Library::get().music.reset();
        if (withMusic) content::ensureMusic(world()).Disable();
        Creature& a = makeCreature(0, {0, 0});
        a.abilities.push_back(std::make_unique<AirBomb>(a, 1));
        frames(2);
        a.ActiveAbility(0);
        a.ActiveAbility(0);
        frames(1);
        int heard = 0;
        for (eng::AudioSource* s : world().findObjectsOfType<eng::AudioSource>())
            if (s->isPlaying() && s->clip && s->clip->name() == "Babel") ++heard;
        // Exactly one: 0 would mean a silent burst, 2 that both the player and the burst sounded
        // it.
        EXPECT_EQ(heard, 1) << (withMusic ? "through the music player" : "by the burst itself");
        if (withMusic) {
            // The player's own source stays silent, so the sound heard is not its music starting
            // again.
            EXPECT_FALSE(Library::get().music->audioSource->isPlaying());
        }
        // The count covers every source in the world, so this pass's creature and sound get a
        // second to go before the next pass counts.
        eng::destroy(a.object());
        runner.seconds(1);
    }
    Library::get().music.reset();
}

}  // namespace
