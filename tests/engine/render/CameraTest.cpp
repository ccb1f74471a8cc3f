/*
 * Checks the camera's conversions between world, viewport and screen space, and how the aspect
 * ratio and the main camera are chosen. Viewport coordinates run from 0 to 1 with the centre at
 * 0.5, screen coordinates are in pixels, and both carry the depth in z. The screen size comes from
 * the render system, so the fixture adds that before the camera.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/null/NullBackend.hpp"

using namespace eng;

namespace {

struct CameraFixture : ::testing::Test {
    World world;
    RenderSystem* rs = static_cast<RenderSystem*>(&world.addSystem(
        std::make_unique<RenderSystem>(std::make_unique<NullBackend>(), 1280, 720)));
    SceneObject& obj = world.create("Main Camera");
    Camera& cam = obj.addComponent<Camera>();
};

void expectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST_F(CameraFixture, LooksAlongPlusZWithScreenXAsWorldX) {
    expectNear(cam.worldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10});
    const glm::vec3 right = cam.worldToViewportPoint({1, 0, 10});
    const glm::vec3 up = cam.worldToViewportPoint({0, 1, 10});
    EXPECT_GT(right.x, 0.5f);  // not mirrored
    EXPECT_GT(up.y, 0.5f);
    // At distance d the view's half height is d·tan(fov/2).
    const float half = 10 * std::tan(glm::radians(30.0f));
    expectNear(cam.worldToViewportPoint({0, half, 10}), {0.5f, 1, 10});
    // The half width is the half height times the aspect: 5.77 × 16 / 9 is about 10.26, which
    // lands on the right edge.
    expectNear(cam.worldToViewportPoint({half * 1280.0f / 720.0f, 0, 10}), {1, 0.5f, 10});
}

TEST_F(CameraFixture, ViewportAndScreenRoundTripsForATiltedCamera) {
    obj.node().setPosition({3, -20, -15});
    // The up hint is -z because this camera looks mostly along +y and +z; it only has to differ
    // from the view direction.
    obj.node().setRotation(glm::quatLookAtLH(glm::normalize(glm::vec3(0.2f, 20, 15)), {0, 0, -1}));
    const glm::vec3 points[] = {{0, 0, 0}, {5, 7, 0}, {-8, 2, -3}};
    for (const glm::vec3& p : points) {
        const glm::vec3 vp = cam.worldToViewportPoint(p);
        // The inverse can return a single point because the depth is kept in vp.z; x and y alone
        // would describe a whole ray.
        expectNear(cam.viewportToWorldPoint(vp), p, 1e-3f);
        const glm::vec3 sp = cam.worldToScreenPoint(p);
        EXPECT_NEAR(sp.x, vp.x * 1280, 1e-2f);
        EXPECT_NEAR(sp.y, vp.y * 720, 1e-2f);
        expectNear(cam.screenToWorldPoint(sp), p, 1e-3f);
    }
    // A ray through the screen point of a world point passes through it.
    const glm::vec3 target{5, 7, 0};
    const Ray ray = cam.screenPointToRay(cam.worldToScreenPoint(target));
    // Projecting onto the ray gives the distance along it only if the direction has unit length,
    // so this also relies on a normalized direction.
    const float t = glm::dot(target - ray.origin, ray.direction);
    expectNear(ray.point(t), target, 1e-3f);
}

TEST_F(CameraFixture, AspectFollowsTheScreenUnlessSet) {
    EXPECT_NEAR(cam.aspect(), 1280.0f / 720.0f, 1e-6f);
    rs->setScreenSize(800, 800);
    EXPECT_NEAR(cam.aspect(), 1.0f, 1e-6f);
    cam.setAspect(2);
    EXPECT_NEAR(cam.aspect(), 2.0f, 1e-6f);
    const float half = 10 * std::tan(glm::radians(30.0f));
    // With an aspect of 2 the right edge at depth 10 lies at 5.77 × 2, about 11.55, although the
    // screen is square.
    EXPECT_NEAR(cam.worldToViewportPoint({half * 2, 0, 10}).x, 1.0f, 1e-4f);
    cam.resetAspect();
    // Back to following the screen, which is still 800 × 800.
    EXPECT_NEAR(cam.aspect(), 1.0f, 1e-6f);
}

TEST_F(CameraFixture, MainPrefersTheTaggedCamera) {
    // No camera is tagged yet, so the untagged one is used.
    EXPECT_EQ(Camera::main(), &cam);
    SceneObject& other = world.create("Other");
    auto& tagged = other.addComponent<Camera>();
    other.setTag("MainCamera");
    EXPECT_EQ(Camera::main(), &tagged);
    // An inactive object's camera does not count, even with the tag, so the choice falls back to
    // the first.
    other.setActive(false);
    EXPECT_EQ(Camera::main(), &cam);
}
