#include "PhysicsFixture.hpp"

#include "engine/core/Euler.hpp"

using namespace eng;

TEST_F(PhysicsTest, KinematicBodiesDoNotMoveUnderForce) {
    Rigidbody2D& kinematic = mover("k", {0, 0});
    kinematic.setIsKinematic(true);
    Rigidbody2D& dynamic = mover("d", {0, 10});
    for (int i = 0; i < 10; ++i) {
        kinematic.addForce({100, 0});
        dynamic.addForce({100, 0});
        frames(1);
    }
    EXPECT_FLOAT_EQ(kinematic.node().position().x, 0.0f);
    EXPECT_GT(dynamic.node().position().x, 1.0f);
    // A kinematic body still follows its velocity.
    kinematic.setVelocity({3, 0});
    frames(30);
    EXPECT_NEAR(kinematic.node().position().x, 3.0f, 1e-3f);
}

TEST_F(PhysicsTest, NodeAndBodyFollowEachOther) {
    Rigidbody2D& rb = mover("ball", {1, 2});
    rb.node().setPosition({1, 2, -0.8f});
    rb.setAngularDrag(0);
    rb.setVelocity({3, 0});
    rb.setAngularVelocity(90);
    frames(30);  // one second
    const glm::vec3 p = rb.node().position();
    EXPECT_NEAR(p.x, 4.0f, 1e-3f);
    EXPECT_NEAR(p.y, 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(p.z, -0.8f);  // the height is the game's
    EXPECT_NEAR(rb.node().eulerAngles().z, 90.0f, 0.1f);
    EXPECT_NEAR(rb.rotation(), 90.0f, 0.1f);

    // Game code moves the node: the body is teleported before the next step.
    rb.setVelocity({0, 0});
    rb.setAngularVelocity(0);
    rb.node().setPosition({-7, 5, -0.8f});
    rb.node().setEulerAngles({0, 0, 30});
    frames(1);
    EXPECT_NEAR(rb.position().x, -7.0f, 1e-4f);
    EXPECT_NEAR(rb.position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(rb.rotation(), 30.0f, 1e-3f);

    // And the body's setters move the node at once.
    rb.setRotation(180);
    rb.setPosition({2, 2});
    EXPECT_NEAR(rb.node().eulerAngles().z, 180.0f, 1e-3f);
    EXPECT_NEAR(rb.node().position().x, 2.0f, 1e-5f);
}

TEST_F(PhysicsTest, CapsuleCentreOfMassIsItsMiddle) {
    SceneObject& o = make("worm", {3, 4});
    o.node().setEulerAngles({0, 0, 90});
    auto& rb = o.addComponent<Rigidbody2D>();
    rb.setMass(2);
    auto& capsule = o.addComponent<CapsuleCollider2D>();
    capsule.setSize({1, 4});
    capsule.setOffset({0, 1});
    // A trigger in front (a mouth) carries no matter.
    auto& mouth = o.addComponent<CircleCollider2D>();
    mouth.setIsTrigger(true);
    mouth.setOffset({0, 5});
    EXPECT_NEAR(rb.centerOfMass().x, 0.0f, 1e-5f);
    EXPECT_NEAR(rb.centerOfMass().y, 1.0f, 1e-5f);
    // Turned 90 degrees: the local offset (0, 1) lies along -x in the world.
    EXPECT_NEAR(rb.worldCenterOfMass().x, 2.0f, 1e-4f);
    EXPECT_NEAR(rb.worldCenterOfMass().y, 4.0f, 1e-4f);
    EXPECT_NEAR(o.getComponent<Rigidbody2D>()->mass(), 2.0f, 1e-6f);

    // Inertia of the true capsule (a 1 x 3 box and a disc of radius 0.5), scaled to the mass.
    const float pi = 3.14159265f, r = 0.5f, L = 3.0f;
    const float rect = 1.0f * L, half = pi * r * r / 2, d = 4 * r / (3 * pi);
    const float j = rect * (1 + L * L) / 12 +
                    2 * (pi * r * r * r * r / 4 - half * d * d + half * (L / 2 + d) * (L / 2 + d));
    EXPECT_NEAR(rb.inertia(), j * 2.0f / (rect + 2 * half), 1e-3f);

    // Bounds of the turned capsule: 4 long along x, 1 wide along y, around the offset.
    const Bounds2D b = capsule.bounds();
    EXPECT_NEAR(b.size().x, 4.0f, 1e-4f);
    EXPECT_NEAR(b.size().y, 1.0f, 1e-4f);
    EXPECT_NEAR(b.center().x, 2.0f, 1e-4f);
}

TEST_F(PhysicsTest, CopiesOfATemplateHaveTheirOwnBodies) {
    SceneObject& t = world().createTemplate("meat");
    t.addComponent<Rigidbody2D>().setGravityScale(0);
    t.addComponent<CircleCollider2D>().setRadius(0.25f);
    SceneObject& a = world().instantiate(t);
    SceneObject& b = world().instantiate(a);  // a copy of a live object too
    auto* ra = a.getComponent<Rigidbody2D>();
    auto* rb = b.getComponent<Rigidbody2D>();
    ASSERT_TRUE(ra->isSimulated() && rb->isSimulated());
    EXPECT_FALSE(t.getComponent<Rigidbody2D>()->isSimulated());
    ra->setVelocity({10, 0});
    b.node().setPosition({0, 5, 0});
    frames(3);
    EXPECT_GT(a.node().position().x, 0.5f);
    EXPECT_NEAR(b.node().position().x, 0.0f, 1e-5f);
    world().destroy(a);
    frames(1);
    EXPECT_EQ(physics->overlapPoint({0, 5}), b.getComponent<Collider2D>());
}

TEST_F(PhysicsTest, ChildCollidersJoinTheBodyAndFollowTheirNodes) {
    SceneObject& creature = make("creature", {0, 0});
    auto& rb = creature.addComponent<Rigidbody2D>();
    rb.setGravityScale(0);
    SceneObject& claw = creature.createChild("claw");
    claw.node().setLocalPosition({2, 0, 0});
    auto& hit = claw.addComponent<CircleCollider2D>();
    hit.setRadius(0.3f);
    EXPECT_EQ(hit.attachedRigidbody(), &rb);
    EXPECT_EQ(physics->overlapPoint({2, 0}), &hit);
    claw.node().setLocalPosition({0, -3, 0});  // moved relative to its body
    EXPECT_EQ(physics->overlapPoint({2, 0}), nullptr);
    EXPECT_EQ(physics->overlapPoint({0, -3}), &hit);
    // The body moving carries the claw along.
    rb.setVelocity({3, 0});
    frames(30);
    EXPECT_EQ(physics->overlapPoint({3, -3}), &hit);
}
