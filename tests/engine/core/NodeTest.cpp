/*
 * Checks the transform tree: how local and world placement convert through a parent, how angles
 * wrap, and how nodes are ordered and searched by name. Expected positions are worked out by hand
 * from one turned and scaled parent. Searches follow sibling order, so the order in which nodes
 * are attached decides which of two equal names is found.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/app/HeadlessRunner.hpp"
#include "engine/core/Core.hpp"

using namespace eng;

namespace {
// Allows a small error per axis, as rotations in float arithmetic don't land on exact values.
void expectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(Node, SetParentKeepsOrResetsWorldPlacement) {
    HeadlessRunner runner;
    World& world = runner.world();
    SceneObject& parent = world.create("p");
    parent.node().setPosition({10, 0, 0});
    parent.node().setEulerAngles({0, 0, 90});
    parent.node().setLocalScale({2, 2, 2});

    SceneObject& kept = world.create("kept");
    kept.node().setPosition({10, 4, 0});
    // Keeping the world position means solving for the local one: the offset from the parent is
    // (0, 4, 0), turning back 90 degrees gives (4, 0, 0), and dividing by the scale gives (2, 0,
    // 0).
    kept.node().setParent(&parent.node(), true);
    expectNear(kept.node().position(), {10, 4, 0});
    expectNear(kept.node().localPosition(), {2, 0, 0});

    SceneObject& moved = world.create("moved");
    moved.node().setLocalPosition({1, 0, 0});
    // Here the local position stays and the world one follows: (1, 0, 0) is scaled to (2, 0, 0),
    // turned to (0, 2, 0) and moved to (10, 2, 0).
    moved.node().setParent(&parent.node(), false);
    expectNear(moved.node().localPosition(), {1, 0, 0});
    expectNear(moved.node().position(), {10, 2, 0});

    EXPECT_EQ(parent.node().child(0), &kept.node());
    EXPECT_EQ(moved.node().siblingIndex(), 1);
    moved.node().setSiblingIndex(0);
    EXPECT_EQ(parent.node().child(0), &moved.node());
    // An index past the last child gives null.
    EXPECT_EQ(parent.node().child(5), nullptr);
}

TEST(Node, AxesFollowRotation) {
    HeadlessRunner runner;
    SceneObject& o = runner.world().create("o");
    o.node().setEulerAngles({0, 0, 90});  // x turns toward y
    expectNear(o.node().right(), {0, 1, 0});
    expectNear(o.node().up(), {-1, 0, 0});
    o.node().setUp({0, -1, 0});
    expectNear(o.node().up(), {0, -1, 0});
}

TEST(Euler, RoundTripsIntoZeroTo360) {
    struct Case {
        glm::vec3 in, out;
    } cases[] = {
        {{0, 0, 30}, {0, 0, 30}},   {{0, 0, -30}, {0, 0, 330}}, {{10, 20, 30}, {10, 20, 30}},
        {{-45, 0, 0}, {315, 0, 0}}, {{0, 270, 0}, {0, 270, 0}}, {{30, 200, 359}, {30, 200, 359}},
    };
    for (const auto& c : cases)
        expectNear(quatToEuler(eulerToQuat(c.in)), c.out);
    // Goes the short way round, 20 degrees up from 350 rather than 340 down. The result is not
    // wrapped, so it is 360 and not 0.
    EXPECT_FLOAT_EQ(lerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(wrapDegrees(-30), 330);
}

TEST(Node, FindBelowSearchesDepthFirstAndTheActiveFormSkipsHiddenBranches) {
    HeadlessRunner runner;
    World& world = runner.world();
    SceneObject& window = world.create("window");
    SceneObject& panel = world.create("panel");
    SceneObject& hidden = world.create("Close");  // a hidden button of the same name, first
    SceneObject& deep = world.create("Close");
    SceneObject& inner = world.create("inner");
    // The hidden button is attached before the panel, so a depth-first search meets it before the
    // one at window, panel, inner, Close.
    hidden.node().setParent(&window.node());
    panel.node().setParent(&window.node());
    inner.node().setParent(&panel.node());
    deep.node().setParent(&inner.node());
    hidden.setActive(false);

    EXPECT_EQ(window.node().find("Close"), &hidden.node()) << "a direct child only";
    EXPECT_EQ(window.node().findBelow("Close"), &hidden.node());
    EXPECT_EQ(window.node().findActiveBelow("Close"), &deep.node());
    EXPECT_EQ(window.node().findBelow("inner"), &inner.node());
    EXPECT_EQ(window.node().findBelow("window"), nullptr) << "the node itself is not below it";

    // The deep button's own active flag is still on; its inactive ancestor alone rules it out.
    panel.setActive(false);
    EXPECT_EQ(window.node().findActiveBelow("Close"), nullptr)
        << "all below a hidden node is hidden";
    EXPECT_EQ(window.node().findBelow("Close"), &hidden.node());
}
