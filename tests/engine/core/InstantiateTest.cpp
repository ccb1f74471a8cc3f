/*
 * Checks how object trees are copied, from a template or a live object into the world, or from one
 * template into another. A copy's refs must lead to the matching parts of the copy when their
 * target lies inside the tree, and stay as they are when it lies outside. The tests wire up a
 * small probe component, copy its tree, then read the refs and the wake count on both sides, as a
 * template must stay asleep and unchanged whatever happens to its copies.
 */
#include <gtest/gtest.h>

#include "engine/app/HeadlessRunner.hpp"
#include "engine/core/Core.hpp"

using namespace eng;

namespace {

// Probe with one ref of each kind, to a node, a component and an object, and a count of its
// awake() calls. A new Ref field has to be passed on in visitRefs too, since that is where a
// component shows its refs to others.
struct Pointer : ComponentOf<Pointer> {
    Ref<Node> sibling;
    Ref<Pointer> other;
    Ref<SceneObject> outside;
    int woke = 0;
    void awake() override { ++woke; }
    void visitRefs(RefVisitor& v) override {
        v(sibling);
        v(other);
        v(outside);
    }
};

// A world with one object outside every template.
struct Instantiate : ::testing::Test {
    // Members are initialised in this order: world refers into runner, and external is created
    // through world, so the order must stay.
    HeadlessRunner runner;
    World& world = runner.world();
    SceneObject& external = world.create("external");
};

}  // namespace

TEST_F(Instantiate, RemapsRefsInsideTheTreeAndKeepsOutsideOnes) {
    SceneObject& tmpl = world.createTemplate("Thing");
    SceneObject& a = tmpl.createChild("a");
    SceneObject& b = tmpl.createChild("b");
    auto& pa = a.addComponent<Pointer>();
    auto& pb = b.addComponent<Pointer>();
    // Two refs point inside the template, one at a node and one at a component; the third leaves
    // it.
    pa.sibling = &b.node();
    pa.other = &pb;
    pa.outside = &external;
    b.node().setLocalPosition({1, 2, 3});
    EXPECT_EQ(pa.woke, 0) << "components on templates never wake";

    SceneObject& copy = world.instantiate(tmpl);
    ASSERT_EQ(copy.node().childCount(), 2);
    SceneObject& ca = copy.node().child(0)->object();
    SceneObject& cb = copy.node().child(1)->object();
    auto* cpa = ca.getComponent<Pointer>();
    ASSERT_NE(cpa, nullptr);
    // Compared by address: a ref still aimed at the template's own b would fail here.
    EXPECT_EQ(cpa->sibling.get(), &cb.node());
    EXPECT_EQ(cpa->other.get(), cb.getComponent<Pointer>());
    EXPECT_EQ(cpa->outside.get(), &external);
    EXPECT_EQ(cpa->woke, 1);
    EXPECT_EQ(cb.node().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(copy.activeInHierarchy());

    // Copying a live object works the same way.
    SceneObject& again = world.instantiate(copy);
    // The source's refs already point into the first copy, so they must be moved on to the second.
    auto* apa = again.node().child(0)->object().getComponent<Pointer>();
    EXPECT_EQ(apa->sibling.get(), &again.node().child(1)->object().node());
}

TEST_F(Instantiate, InactiveTemplateRootGivesInactiveCopyAndParentKeepsLocalPlacement) {
    SceneObject& tmpl = world.createTemplate("Sleeper");
    tmpl.addComponent<Pointer>();
    tmpl.node().setLocalPosition({5, 0, 0});
    tmpl.setActive(false);

    SceneObject& parent = world.create("parent");
    parent.node().setPosition({10, 0, 0});
    // The template's local position is kept under the new parent: 10 + 5 gives x = 15 in the
    // world, not 5.
    SceneObject& copy = world.instantiate(tmpl, &parent.node());
    EXPECT_FALSE(copy.activeInHierarchy());
    EXPECT_EQ(copy.getComponent<Pointer>()->woke, 0);
    EXPECT_FLOAT_EQ(copy.node().position().x, 15.0f);
    // The wake-up was only put off: the first activation brings it, once.
    copy.setActive(true);
    EXPECT_EQ(copy.getComponent<Pointer>()->woke, 1);
}

TEST(InstantiateMany, CopiesAreIndependent) {
    // Uses a runner of its own, because the fixture's external object would make the count below
    // 101. The template itself is not counted.
    HeadlessRunner runner;
    World& world = runner.world();
    SceneObject& tmpl = world.createTemplate("T");
    tmpl.addComponent<Pointer>();
    for (int i = 0; i < 100; ++i)
        world.instantiate(tmpl).node().setPosition({float(i), 0, 0});
    EXPECT_EQ(world.objectCount(), 100u);
    EXPECT_EQ(tmpl.node().position(), glm::vec3(0));
}

// A template derived from another (the enemy roster from the creature) is a template of its own:
// never woken, its Refs pointing into itself, and changing it leaves the original alone.
TEST_F(Instantiate, CopyAsTemplateMakesAnIndependentSleepingTemplate) {
    SceneObject& tmpl = world.createTemplate("Base");
    SceneObject& a = tmpl.createChild("a");
    auto& pa = a.addComponent<Pointer>();
    pa.sibling = &tmpl.createChild("b").node();
    pa.outside = &external;

    // The source is a template with a ref inside and one outside, so the same remapping must hold
    // without anything waking.
    SceneObject& derived = world.copyAsTemplate(tmpl, "Derived");
    EXPECT_TRUE(derived.isTemplate());
    EXPECT_EQ(derived.name(), "Derived");
    ASSERT_EQ(derived.node().childCount(), 2);
    EXPECT_TRUE(derived.node().child(0)->object().isTemplate());
    auto* dpa = derived.node().child(0)->object().getComponent<Pointer>();
    ASSERT_NE(dpa, nullptr);
    EXPECT_EQ(dpa->woke, 0);
    EXPECT_FALSE(derived.activeInHierarchy());
    EXPECT_EQ(dpa->sibling.get(), derived.node().child(1));
    EXPECT_EQ(dpa->outside.get(), &external);

    // One change to a child and one to the root's components, to show that neither level is shared
    // with the original.
    derived.node().child(1)->object().setName("changed");
    derived.addComponent<Pointer>();
    EXPECT_EQ(tmpl.node().child(1)->object().name(), "b");
    EXPECT_EQ(tmpl.getComponent<Pointer>(), nullptr);

    // Its instances wake and point into themselves.
    world.step(1.0f / 30);
    SceneObject& copy = world.instantiate(derived);
    auto* cpa = copy.node().child(0)->object().getComponent<Pointer>();
    EXPECT_EQ(cpa->woke, 1);
    EXPECT_EQ(cpa->sibling.get(), copy.node().child(1));
    // The instance carries the component added to the derived template after it was copied.
    EXPECT_NE(copy.getComponent<Pointer>(), nullptr);
    // Neither the step nor waking the instance has woken the template.
    EXPECT_EQ(dpa->woke, 0);
}
