/*
 * Checks the helpers of Main: rotation from a direction, random vectors and signs, word spacing,
 * child lookup and placement, and the projection of world points onto the canvas. Random results
 * are tested by their bounds and by replaying the same seed, the rest against worked values. The
 * projection depends on a camera tagged MainCamera, so that case first runs without one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Main.hpp"
#include "engine/app/HeadlessRunner.hpp"
#include "engine/render/Camera.hpp"

// The angle is the direction's own angle from +x plus 90 degrees: (0, -1) gives -90 + 90 = 0. The
// zero vector counts as angle 0 and so gives 90.
TEST(Main, CalculateRotationFacesMinusYAlongDirection) {
    const std::pair<glm::vec2, float> cases[] = {
        {{1, 0}, 90}, {{0, 1}, 180}, {{-1, 0}, 270}, {{0, -1}, 0}, {{0, 0}, 90}};
    for (auto [dir, angle] : cases)
        EXPECT_NEAR(Main::CalculateRotation(dir), angle, 1e-4f);
}

TEST(Main, RandomHelpersKeepTheirShapes) {
    eng::Random random(11);
    for (int i = 0; i < 200; ++i) {
        // Normalised here means that |x| + |y| is 1, not that the length is 1.
        const glm::vec2 v = Main::RandomNormalizedVector2(random);
        ASSERT_NEAR(std::abs(v.x) + std::abs(v.y), 1.0f, 1e-6f);
        ASSERT_EQ(Main::RandomVector3(random, 0), glm::vec3(0));
        const glm::vec3 r = Main::RandomVector3(random, 2, 1);
        ASSERT_TRUE(r.x >= -2 && r.x <= 2 && r.y >= -1 && r.y <= 1 && r.z == 0);
        const int s = Main::RandomSign(random);
        ASSERT_TRUE(s == 1 || s == -1);
    }
    // The three draws of the normalised vector come in order r1, r2, r3.
    eng::Random replay(5);
    // Reads the raw draws from a second stream with the same seed, so the expected vector can be
    // built by hand.
    const float r1 = replay.value(), r2 = replay.value(), r3 = replay.value();
    random.seed(5);
    const glm::vec2 v = Main::RandomNormalizedVector2(random);
    // The first draw splits the unit between x and y, and the other two pick the signs: draws of
    // 0.3, 0.7 and 0.2 would give (-0.3, 0.7).
    EXPECT_FLOAT_EQ(v.x, r1 * (r2 > 0.5f ? -1.0f : 1.0f));
    EXPECT_FLOAT_EQ(v.y, (1 - r1) * (r3 > 0.5f ? -1.0f : 1.0f));
}

TEST(Main, AddSpacesToSentence) {
    // A space goes before a capital unless it comes first or already follows a space, so spaced
    // text comes back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"AirBomb", "Air Bomb"}, {"XYZ", "X Y Z"}, {"aB", "a B"}, {"A", "A"}, {"", ""},
        {"Air Bomb", "Air Bomb"}};
    for (auto [in, out] : cases)
        EXPECT_EQ(Main::AddSpacesToSentence(in), out);
}

namespace {
struct Tagged : eng::ComponentOf<Tagged> {};
}  // namespace

TEST(Main, ChildrenWithTagAndCanvasChild) {
    eng::HeadlessRunner runner;
    eng::World& world = runner.world();
    eng::SceneObject& parent = world.create("p");
    eng::SceneObject& a = parent.createChild("a");
    a.setTag("Leg");
    a.addComponent<Tagged>();
    parent.createChild("b").setTag("Wing");
    eng::SceneObject& c = parent.createChild("c");
    c.setTag("Leg");  // no component: an empty entry
    c.createChild("grandchild").setTag("Leg");
    // Only direct children count, so the grandchild is left out although its tag matches.
    const auto legs = Main::GetAllChildrenWithTag<Tagged>(parent.node(), "Leg");
    ASSERT_EQ(legs.size(), 2u);
    EXPECT_NE(legs[0], nullptr);
    EXPECT_EQ(legs[1], nullptr);

    eng::SceneObject& tmpl = world.createTemplate("icon");
    // The scale and position differ from the defaults, so the checks can tell what is replaced:
    // scale becomes 1, and the position is the one given or, without one, the template's own.
    tmpl.node().setLocalScale({3, 3, 3});
    tmpl.node().setLocalEulerAngles({0, 0, 45});
    tmpl.node().setLocalPosition({4, 5, 6});
    eng::Node& n = Main::CanvasChildNew(parent.node(), tmpl, {1, 2});
    EXPECT_EQ(n.parent(), &parent.node());
    EXPECT_EQ(n.localScale(), glm::vec3(1));
    EXPECT_EQ(n.localPosition(), glm::vec3(1, 2, 0));
    EXPECT_EQ(Main::CanvasChildNew(parent.node(), tmpl).localPosition(), glm::vec3(4, 5, 6));
}

TEST(Main, WorldToCanvasPositionUsesTheMainCameraViewport) {
    eng::HeadlessRunner runner;
    EXPECT_EQ(Main::WorldToCanvasPosition({1, 2, 3}), glm::vec3(0)) << "no camera";
    eng::SceneObject& cam = runner.world().create("Main Camera");
    cam.setTag("MainCamera");
    auto& camera = cam.addComponent<eng::Camera>();
    camera.setAspect(16.0f / 9.0f);
    cam.node().setPosition({10, 20, -30});
    // A point straight ahead of the camera lands on the canvas origin, which is therefore its
    // centre and not a corner.
    const glm::vec3 centre = Main::WorldToCanvasPosition({10, 20, 0});
    EXPECT_NEAR(centre.x, 0, 1e-3);
    EXPECT_NEAR(centre.y, 0, 1e-3);
    // A point 4 east and 2 north, 30 in front of a 60 degree camera: the view's half height there
    // is 30 tan 30° = 17.32 (half width 30.79 at 16:9), so the point lies at 4 / 30.79 of the
    // canvas' half width (960) and 2 / 17.32 of its half height (540).
    const glm::vec3 c = Main::WorldToCanvasPosition({14, 22, 0});
    EXPECT_NEAR(c.x, 124.71f, 1e-2);
    EXPECT_NEAR(c.y, 62.35f, 1e-2);
    // Depth is dropped, although the point lies 30 in front of the camera.
    EXPECT_EQ(c.z, 0);
}
