#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <limits>
#include <vector>

#include "engine/core/System.hpp"
#include "engine/physics3d/RaycastHit3D.hpp"

namespace eng {

class World;
class MeshCollider;

// The mesh colliders of a world, for 3D ray casts. Optional: without it in the world,
// raycast3d looks through the scene's objects instead.
class Physics3D : public System {
public:
    RaycastHit3D raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                         uint32_t layerMask) const;
    const std::vector<MeshCollider*>& colliders() const { return colliders_; }

    void add(MeshCollider& c);
    void remove(MeshCollider& c);

private:
    std::vector<MeshCollider*> colliders_;
};

// The nearest hit of a ray against the enabled mesh colliders of active objects whose layer is
// in layerMask. direction need not be unit length; distances are in world units.
RaycastHit3D raycast3d(World& world, const glm::vec3& origin, const glm::vec3& direction,
                       float maxDistance = std::numeric_limits<float>::infinity(),
                       uint32_t layerMask = 0xFFFFFFFFu);
// The same in the current world.
RaycastHit3D raycast3d(const glm::vec3& origin, const glm::vec3& direction,
                       float maxDistance = std::numeric_limits<float>::infinity(),
                       uint32_t layerMask = 0xFFFFFFFFu);

}  // namespace eng
