/*
 * Finds the nearest mesh collider hit by a ray, skipping those that are disabled, destroyed or on
 * a layer outside the mask. Both the Physics3D system and the free functions end in the same
 * search; they differ in whether the candidates come from the registered list or from a scan of
 * the world. The list holds plain pointers that colliders add and remove themselves.
 */
#include "engine/physics3d/Physics3D.hpp"

#include <algorithm>

#include "engine/core/SceneObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics3d/MeshCollider.hpp"

namespace eng {
namespace {

template <class Range>
RaycastHit3D nearest(const Range& colliders, const glm::vec3& origin, const glm::vec3& direction,
                     float maxDistance, uint32_t mask) {
    RaycastHit3D best;
    for (MeshCollider* c : colliders) {
        if (!c->isActiveAndEnabled() || c->isDestroyed()) continue;
        // Bit n of the mask stands for layer n. The layer wraps at 32, so layer 33 would test bit
        // 1.
        if (!((mask >> (c->object().layer() & 31)) & 1u)) continue;
        // Each hit shortens the search: after one at 12, the next collider is cast only up to 12.
        // On a tie the earlier collider stays.
        const float limit = best ? best.distance : maxDistance;
        RaycastHit3D hit = c->raycast(origin, direction, limit);
        if (hit && (!best || hit.distance < best.distance)) best = hit;
    }
    return best;
}

}  // namespace

void Physics3D::add(MeshCollider& c) {
    // Adding a collider twice keeps one entry.
    if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end())
        colliders_.push_back(&c);
}

void Physics3D::remove(MeshCollider& c) {
    std::erase(colliders_, &c);
}

RaycastHit3D Physics3D::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                float maxDistance, uint32_t mask) const {
    return nearest(colliders_, origin, direction, maxDistance, mask);
}

RaycastHit3D raycast3d(World& world, const glm::vec3& origin, const glm::vec3& direction,
                       float maxDistance, uint32_t mask) {
    if (auto* p = world.system<Physics3D>())
        return p->raycast(origin, direction, maxDistance, mask);
    return nearest(world.findObjectsOfType<MeshCollider>(), origin, direction, maxDistance, mask);
}

RaycastHit3D raycast3d(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                       uint32_t mask) {
    World* w = World::current();
    return w ? raycast3d(*w, origin, direction, maxDistance, mask) : RaycastHit3D{};
}

}  // namespace eng
