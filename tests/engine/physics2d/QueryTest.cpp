/*
 * Checks the spatial questions Physics2D answers: overlaps with points, circles and boxes,
 * raycasts, and the contacts of one collider. Colliders are built with the fixture's make() and
 * mostly queried at once, without a step, so a query has to take in new and moved objects itself.
 * Only the contacts test runs frames before asking.
 */
#include "PhysicsFixture.hpp"

#include <cmath>

using namespace eng;

TEST_F(PhysicsTest, OverlapsAreExactAtABoxCorner) {
    auto& box = make("box", {0, 0}).addComponent<BoxCollider2D>();
    box.setSize({2, 2});
    // A circle toward the corner (1, 1) along the diagonal; its box overlaps long before.
    const float r = 0.5f;
    // Unit vector along the diagonal, so the factors below are true distances from the corner.
    const glm::vec2 diag = glm::vec2(1, 1) / std::sqrt(2.0f);
    EXPECT_EQ(physics->overlapCircle(glm::vec2(1, 1) + diag * (r - 0.01f), r), &box);
    // The centre lies at about (1.36, 1.36), so the circle's bounds reach back to 0.86 and overlap
    // the box, yet the circle misses the corner by 0.01.
    EXPECT_EQ(physics->overlapCircle(glm::vec2(1, 1) + diag * (r + 0.01f), r), nullptr);
    // Points: inside, on the edge, just outside, near the corner.
    EXPECT_EQ(physics->overlapPoint({0.999f, 0.999f}), &box);
    // A gap of only 0.003 must already count as a miss.
    EXPECT_EQ(physics->overlapPoint({1.003f, 0.5f}), nullptr);
    // A box beside the edge that reaches over it only when turned onto its corner.
    EXPECT_EQ(physics->overlapBox({1.45f, 0.5f}, {0.8f, 0.8f}, 0), nullptr);
    // Unturned, the left side is at 1.45 - 0.4 = 1.05, beyond the edge at 1. Turned by 45 degrees,
    // the corner reaches 1.45 - 0.566 = 0.884.
    EXPECT_EQ(physics->overlapBox({1.45f, 0.5f}, {0.8f, 0.8f}, 45), &box);
}

TEST_F(PhysicsTest, QueriesFollowMasksAndTheTriggerSwitch) {
    auto& water = make("water", {0, 0}, 4).addComponent<BoxCollider2D>();
    auto& plant = make("plant", {0, 0}, 8).addComponent<CircleCollider2D>();
    plant.setIsTrigger(true);
    EXPECT_TRUE(physics->queriesHitTriggers()) << "on by default: plant searches probe triggers";
    physics->setQueriesHitTriggers(false);
    EXPECT_EQ(physics->overlapPointAll({0, 0}).size(), 1u);  // the trigger is left out
    // A mask has one bit per layer. This one selects only the plant, which is a trigger and so is
    // skipped while the switch is off.
    EXPECT_EQ(physics->overlapCircle({0, 0}, 1, 1u << 8), nullptr);
    physics->setQueriesHitTriggers(true);
    EXPECT_EQ(physics->overlapCircle({0, 0}, 1, 1u << 8), &plant);
    EXPECT_EQ(physics->overlapCircle({0, 0}, 1, 1u << 4), &water);
    EXPECT_EQ(physics->overlapBoxAll({0, 0}, {1, 1}, 0, (1u << 4) | (1u << 8)).size(), 2u);
    EXPECT_TRUE(physics->overlapPointAll({0, 0}, 1u << 5).empty());
    EXPECT_EQ(physics->raycast({-5, 0}, {1, 0}, 10, 1u << 8).collider, &plant);
}

TEST_F(PhysicsTest, RayMeetsTheFirstColliderOnItsWay) {
    auto& near = make("near", {3, 0}).addComponent<BoxCollider2D>();
    auto& far = make("far", {6, 0}).addComponent<BoxCollider2D>();
    // The direction has length 2, but distances are in world units: the hit is at 2.5, not 1.25.
    RaycastHit2D hit = physics->raycast({0, 0}, {2, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, &near);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_FALSE(physics->raycast({0, 0}, {1, 0}, 2.4f));  // too short
    EXPECT_EQ(physics->raycast({0, 0}, {1, 0}, 10, 1u << 1).collider, nullptr);
    far.object().setLayer(1);
    // The ray passes through the nearer box, because the mask leaves out its layer.
    EXPECT_EQ(physics->raycast({0, 0}, {1, 0}, 10, 1u << 1).collider, &far);
    // A ray that starts inside a collider meets it at its origin.
    hit = physics->raycast({3, 0.2f}, {0, -1}, 1);
    EXPECT_EQ(hit.collider, &near);
    EXPECT_FLOAT_EQ(hit.distance, 0.0f);
    EXPECT_FALSE(physics->raycast({0, 0}, {0, 0}, 10));  // no direction, no ray
}

TEST_F(PhysicsTest, QueriesSeeNodesMovedSinceTheLastStep) {
    SceneObject& rock = make("rock", {0, 0});
    auto& box = rock.addComponent<BoxCollider2D>();
    rock.node().setPosition({10, 10, 0});  // placed after it was made, as builders do
    EXPECT_EQ(physics->overlapPoint({10, 10}), &box);
    EXPECT_EQ(physics->overlapPoint({0, 0}), nullptr);
    rock.node().setLocalScale({4, 4, 1});
    // Scaled by 4, the box spans 8 to 12 on both axes, so 11.5 is inside.
    EXPECT_EQ(physics->overlapPoint({11.5f, 11.5f}), &box);
}

TEST_F(PhysicsTest, ContactsOfAColliderUpToN) {
    SceneObject& bomb = make("claw", {0, 0});
    auto& rb = bomb.addComponent<Rigidbody2D>();
    rb.setGravityScale(0);
    auto& hit = bomb.addComponent<CircleCollider2D>();
    hit.setRadius(2);
    hit.setIsTrigger(true);
    for (int i = 0; i < 5; ++i) {
        // The centres run from x = -2 to 2, all within reach of the radius of 2. Odd indices, 1
        // and 3, go to layer 10, which gives the count of two below.
        auto& c = make("victim" + std::to_string(i), {float(i) - 2, 0}, i % 2 ? 10 : 0)
                      .addComponent<CircleCollider2D>();
        c.setRadius(0.2f);
    }
    make("far", {10, 0}).addComponent<CircleCollider2D>();
    frames(2);
    EXPECT_EQ(hit.contacts(10).size(), 5u);
    EXPECT_EQ(hit.contacts(3).size(), 3u);
    EXPECT_EQ(hit.contacts(10, 1u << 10).size(), 2u);
    EXPECT_EQ(hit.contacts(10, kAllLayers, false).size(), 5u);
    hit.setEnabled(false);
    // Disabling takes effect at once, with no step in between.
    EXPECT_TRUE(hit.contacts(10).empty());
}
