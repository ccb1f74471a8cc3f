/*
 * Stateless pointer helpers shared by the editor's actions. They turn the mouse position into a
 * point on the plane z = 0, look for 2D colliders near it or for 3D geometry at a given height,
 * and rotate a node toward a point.
 */
#include "editor/EditorAction.hpp"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics2d/Collider2D.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "engine/physics3d/Physics3D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"

bool EditorAction::HalfOfTheScreen() {
    return eng::input().pointerPosition().x > static_cast<float>(eng::Screen::width() / 2);
}

glm::vec3 EditorAction::WskazanyPunkt() {
    const glm::vec2 pointer = eng::input().pointerPosition();
    eng::Camera* camera = eng::Camera::main();
    // With no camera the raw screen pixels come back in place of world units.
    if (!camera) return {pointer.x, pointer.y, 0.0f};
    if (camera->orthographic) {
        glm::vec3 p = camera->screenToWorldPoint({pointer.x, pointer.y, -10.0f});
        p.z = 0;
        return p;
    }
    // Through a perspective camera a point at a fixed depth is not where the body is drawn; the
    // point of the body's plane under the pointer is.
    const eng::Ray ray = camera->screenPointToRay({pointer.x, pointer.y, 0.0f});
    // A ray almost parallel to the plane would make the division below blow up, so its origin is
    // used instead.
    if (std::abs(ray.direction.z) < 1e-6f) return {ray.origin.x, ray.origin.y, 0.0f};
    // Solves origin.z + t × direction.z = 0: from z = -10 with direction.z = 0.5, t is 20.
    const glm::vec3 p = ray.point(-ray.origin.z / ray.direction.z);
    return {p.x, p.y, 0.0f};
}

eng::Node* EditorAction::WskazanyObiekt() {
    eng::World* world = eng::World::current();
    auto* physics = world ? world->system<eng::Physics2D>() : nullptr;
    if (!physics) return nullptr;
    const glm::vec3 p = WskazanyPunkt();
    const eng::RaycastHit2D hit = physics->raycast({p.x, p.y}, {0.0f, -1.0f}, 1.0f);
    return hit ? &hit.collider->node() : nullptr;
}

eng::RaycastHit3D EditorAction::WskazaneMiejsce(glm::vec2 punkt) {
    return eng::raycast3d({0.0f, punkt.y, 0.0f}, {1.0f, 0.0f, 0.0f}, 100.0f);
}

void EditorAction::Obrot(eng::Node& obiekt, glm::vec3 punkt) {
    const glm::vec3 d = punkt - obiekt.position();
    // With no distance there is no direction, so the rotation is kept.
    if (d == glm::vec3(0.0f)) return;
    const float angle = std::atan2(d.y, d.x) * 57.29578f;
    obiekt.setRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1)));
}
