/*
 * Lays webs with the cobweb ability and follows what they do to creatures placed on them, from the
 * catch to the release. A test triggers the ability, runs a frame so the web exists, then sets a
 * creature on it and runs more frames so the contact is noticed. The time checks stand just before
 * or after a limit, because the world advances in whole frames.
 */
#include "abilities/Cobweb.hpp"
#include "abilities/Spiderweb.hpp"
#include "core/Templates.hpp"
#include "tests/abilities/AttackFixture.hpp"

namespace {

class CobwebTest : public AttackTest {
protected:
    CobwebTest() { Templates::get().cobweb = templates.cobweb; }

    // Looks the web up afresh on every call, and gives null once it is gone. A pointer kept from
    // an earlier call must not be used after the web's end.
    Spiderweb* web() {
        auto webs = world().findObjectsOfType<Spiderweb>();
        return webs.empty() ? nullptr : webs.front();
    }
    // All three must hold. The kinematic body tells a web from a plain stun, which also locks
    // abilities and stops movement but leaves the body dynamic.
    bool held(Creature& c) {
        return c.isAbilityLocked && c.speedController == 0 &&
               c.rigidbody->bodyType() == eng::BodyType2D::Kinematic;
    }
    // Puts the creature there at once, with no path walked; the web notices it in the frames that
    // follow.
    void walkTo(Creature& c, glm::vec2 at) { c.SetPosition({at.x, at.y, 0}); }
    // A web laid by a creature 20 east, and another creature 20 west stepped into it.
    Creature& caughtInAWeb() {
        // The maker stands 40 away from the other creature, so only the second one meets the web.
        Creature& a = makeCreature(0, {20, 0});
        a.abilities.push_back(std::make_unique<Cobweb>(a, 0));
        Creature& b = makeCreature(0, {-20, 0});
        frames(1);
        a.ActiveAbility(0);
        frames(1);
        const glm::vec3 p = web()->node().position();
        walkTo(b, {p.x, p.y});
        frames(2);
        return b;
    }
};

// The web is laid behind the creature (the model faces −y, so behind is +y), its edge at the
// end of the body.
TEST_F(CobwebTest, AWebCatchesItsMakerWalkingBackIntoIt) {
    Creature& a = makeCreature();
    a.abilities.push_back(std::make_unique<Cobweb>(a, 0));
    frames(1);
    a.ActiveAbility(0);
    // Level 0 costs 40 of the 100 stamina.
    EXPECT_FLOAT_EQ(a.stamina, 60);
    frames(2);
    Spiderweb* w = web();
    ASSERT_NE(w, nullptr);
    const glm::vec3 p = w->node().position();
    EXPECT_NEAR(p.x, 0, 1e-4f);
    EXPECT_GT(p.y, a.GetHalfOfBodySize());
    EXPECT_FLOAT_EQ(p.z, Spiderweb::posZ);
    EXPECT_FALSE(held(a));

    walkTo(a, {p.x, p.y});
    frames(2);
    EXPECT_TRUE(w->activated);
    EXPECT_TRUE(held(a));
    // Level 0 holds for 4 s; the web goes together with the hold.
    runner.seconds(4.1);
    EXPECT_FALSE(held(a));
    EXPECT_FLOAT_EQ(a.speedController, 1);
    EXPECT_EQ(web(), nullptr);
}

TEST_F(CobwebTest, AWebWalkerWalksOverIt) {
    Creature& a = makeCreature();
    // Set before the web is laid, so even the maker's first contact counts as a web walker's.
    a.webWalker = true;
    a.abilities.push_back(std::make_unique<Cobweb>(a, 0));
    frames(1);
    a.ActiveAbility(0);
    frames(1);
    ASSERT_NE(web(), nullptr);
    const glm::vec3 p = web()->node().position();
    walkTo(a, {p.x, p.y});
    frames(3);
    EXPECT_FALSE(web()->activated);
    EXPECT_FALSE(held(a));
}

TEST_F(CobwebTest, OnlyTheFirstOfTwoCreaturesInOneStepIsCaught) {
    Creature& a = makeCreature(0, {20, 0});
    a.abilities.push_back(std::make_unique<Cobweb>(a, 0));
    Creature& b = makeCreature(0, {-20, 0});
    Creature& c = makeCreature(0, {-20, 10});
    frames(1);
    a.ActiveAbility(0);
    frames(1);
    ASSERT_NE(web(), nullptr);
    const glm::vec3 p = web()->node().position();
    // Both are put down 0.3 either side of the centre before any frame runs, so they touch the web
    // in the same step.
    walkTo(b, {p.x - 0.3f, p.y});
    walkTo(c, {p.x + 0.3f, p.y});
    frames(2);
    // Exactly one is held; which one is left open, as it depends on the order in which the
    // contacts are handled.
    EXPECT_NE(held(b), held(c));
    runner.seconds(4.1);
    EXPECT_FALSE(held(b));
    EXPECT_FALSE(held(c));
}

TEST_F(CobwebTest, AnEnemyLaysAWebEveryTenSeconds) {
    auto& e = makeCreature<TestEnemy>();
    e.abilities.push_back(std::make_unique<Cobweb>(e, 0));
    frames(1);
    e.startRoutine(e.abilities[0]->UseAsEnemy());
    // The first web comes only after a full wait: none at 9.9 s, one at 10.1 s.
    runner.seconds(9.9);
    EXPECT_EQ(world().findObjectsOfType<Spiderweb>().size(), 0u);
    runner.seconds(0.2);
    EXPECT_EQ(world().findObjectsOfType<Spiderweb>().size(), 1u);
}

TEST_F(CobwebTest, AnUntouchedWebGoesAfterItsTimeOfLife) {
    Creature& a = makeCreature(0, {0, 0});
    a.abilities.push_back(std::make_unique<Cobweb>(a, 0));
    frames(1);
    a.ActiveAbility(0);
    // Level 0 lasts 30 s untouched, so the web is looked for at 29.8 s and at 30.2 s.
    runner.seconds(29.8);
    EXPECT_NE(web(), nullptr);
    runner.seconds(0.4);
    EXPECT_EQ(web(), nullptr);
}

// A stun that outlasts the web keeps the creature held; the web's end frees nothing early.
TEST_F(CobwebTest, TheWebsEndLeavesALongerStunInPlace) {
    Creature& b = caughtInAWeb();
    ASSERT_TRUE(held(b));
    // Starts while the web holds the creature, and ends about 2 s after the web's 4 s are over.
    b.Stun(6);
    runner.seconds(4.2);
    EXPECT_TRUE(b.isAbilityLocked);
    EXPECT_FLOAT_EQ(b.speedController, 0);
    // The web gives the body back to physics at its end, though the stun still locks abilities and
    // speed.
    EXPECT_EQ(b.rigidbody->bodyType(), eng::BodyType2D::Dynamic);
    runner.seconds(2);
    EXPECT_FALSE(b.isAbilityLocked);
    EXPECT_FLOAT_EQ(b.speedController, 1);
}

TEST_F(CobwebTest, ACreatureDestroyedInTheWebOnlyEndsTheWeb) {
    Creature& b = caughtInAWeb();
    ASSERT_TRUE(web()->activated);
    // b refers to a destroyed creature from here on, so only the web is checked: its countdown
    // must finish without its captive.
    eng::destroy(b.object());
    runner.seconds(4.2);
    EXPECT_EQ(web(), nullptr);
}

}  // namespace
