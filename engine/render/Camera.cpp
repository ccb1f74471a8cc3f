/*
 * Maps points between world, viewport and pixel space, and finds the camera that counts as the
 * main one. World points go through the view and projection matrices, while the way back is
 * computed from the node's axes and the field of view, so both directions must agree on the
 * projection. The screen variants go through viewport space and the rays build on
 * viewportToWorldPoint. Screen size comes from the world's RenderSystem, with a fixed fallback
 * when it has none.
 */
#include "engine/render/Camera.hpp"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Node.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/RenderSystem.hpp"

namespace eng {

glm::ivec2 screenSize(const World& world) {
    if (auto* rs = world.system<RenderSystem>()) return {rs->screenWidth(), rs->screenHeight()};
    return {1920, 1080};
}

Camera* Camera::main() {
    World* w = World::current();
    if (!w) return nullptr;
    if (auto* rs = w->system<RenderSystem>()) return rs->mainCamera();
    Camera* first = nullptr;
    for (Camera* c : w->findObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        if (c->object().compareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::onEnable() {
    // A camera switched off and on between two prunes is still listed, so it must not be added
    // twice.
    if (registered) return;
    if (auto* rs = world().system<RenderSystem>()) rs->add(*this);
}

int Camera::pixelWidth() const {
    return screenSize(world()).x;
}
int Camera::pixelHeight() const {
    return screenSize(world()).y;
}

float Camera::aspect() const {
    // An aspect of zero or below counts as unset. A 1920×1080 screen then gives 1.78, and a screen
    // without height gives 1.
    if (aspect_ && *aspect_ > 0) return *aspect_;
    const glm::ivec2 s = screenSize(world());
    return s.y > 0 ? static_cast<float>(s.x) / s.y : 1.0f;
}

glm::mat4 Camera::viewMatrix() const {
    // The camera's own axes are the view's axes, so the view is the inverse of its unscaled
    // placement; no handedness flip is needed for a left-handed projection.
    const Node& n = node();
    return glm::lookAtLH(n.position(), n.position() + n.forward(), n.up());
}

glm::mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::worldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 view = viewMatrix() * glm::vec4(world, 1);
    const glm::vec4 clip = projectionMatrix() * view;
    // In perspective w is the depth, so it is zero in the camera's own plane. Behind the camera it
    // is negative and x and y come out mirrored; callers should check that the returned z is
    // positive.
    const float w = clip.w != 0 ? clip.w : 1e-6f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::viewportToWorldPoint(const glm::vec3& vp) const {
    const float nx = vp.x * 2 - 1, ny = vp.y * 2 - 1;
    glm::vec3 local;
    if (orthographic) {
        local = {nx * orthographicSize * aspect(), ny * orthographicSize, vp.z};
    } else {
        // Half the view's height at distance 1. With 60 degrees t is 0.577, so viewport (1, 0.5,
        // 10) at aspect 1.78 lies about 10.3 units right of the axis.
        const float t = std::tan(glm::radians(fieldOfView) * 0.5f);
        local = {nx * vp.z * t * aspect(), ny * vp.z * t, vp.z};
    }
    const Node& n = node();
    return n.position() + n.right() * local.x + n.up() * local.y + n.forward() * local.z;
}

glm::vec3 Camera::viewportToScreenPoint(const glm::vec3& vp) const {
    return {vp.x * pixelWidth(), vp.y * pixelHeight(), vp.z};
}

glm::vec3 Camera::screenToViewportPoint(const glm::vec3& s) const {
    const float w = static_cast<float>(std::max(1, pixelWidth()));
    const float h = static_cast<float>(std::max(1, pixelHeight()));
    return {s.x / w, s.y / h, s.z};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    return viewportToScreenPoint(worldToViewportPoint(world));
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& screen) const {
    return viewportToWorldPoint(screenToViewportPoint(screen));
}

Ray Camera::viewportPointToRay(const glm::vec3& vp) const {
    // Only x and y of the given point matter. Two depths one unit apart give the direction: they
    // spread outwards in perspective and run parallel to forward when orthographic.
    const glm::vec3 nearPoint = viewportToWorldPoint({vp.x, vp.y, nearClipPlane});
    const glm::vec3 farPoint = viewportToWorldPoint({vp.x, vp.y, nearClipPlane + 1});
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Ray Camera::screenPointToRay(const glm::vec3& screen) const {
    return viewportPointToRay(screenToViewportPoint(screen));
}

}  // namespace eng
