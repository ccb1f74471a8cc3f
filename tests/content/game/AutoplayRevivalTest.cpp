// Asked to, the autoplay takes the revival a lost stage offers as a person does: Revive on the
// window, the sponsored break sat through and closed, and the stage played on.
#include "tests/content/game/GameSceneFixture.hpp"

#include "content/game/SponsoredBreak.hpp"

using gametest::GameSceneTest;

namespace {

bool breakShown(eng::World& world) {
    auto* b = world.findObjectOfType<content::SponsoredBreak>();
    if (!b) return false;
    for (eng::Node* n : b->node().children())
        if (n->object().activeInHierarchy()) return true;
    return false;
}

}  // namespace

TEST_F(GameSceneTest, TheAutoplayRevivesOnceAndEndsTheRunAtTheSecondDefeat) {
    Start({.mapText = gametest::meadowMap(), .online = true, .revive = true});
    frames(30);
    player().SetHealth(-player().health);
    frames(2);
    ASSERT_EQ(controller().outcome(), Controller::Outcome::Lost);
    // A second for the window, one for the video to load, five of the break.
    int n = 0;
    while ((controller().outcome() != Controller::Outcome::Playing || breakShown(world())) &&
           n < 400) {
        frames(1);
        ++n;
    }
    ASSERT_LT(n, 400) << "no revival";
    EXPECT_TRUE(controller().reviveUsed);
    EXPECT_EQ(player().health, player().maxHealth);
    EXPECT_EQ(autoplay->stats().revivals, 1);
    EXPECT_EQ(quits, 0);

    // The stage is played on; the second defeat has no revival left and ends the run.
    frames(30);
    player().SetHealth(-player().health);
    frames(45);
    EXPECT_EQ(controller().outcome(), Controller::Outcome::Lost);
    EXPECT_EQ(autoplay->stats().outcome, "lost");
    EXPECT_EQ(quits, 1);
}
