/*
 * Places a CollisionMesh in the world through its node's transform and registers it with Physics3D
 * while enabled. Ray casts are moved into node space, run on the mesh there, and the hit is
 * converted back to world space. The mesh is held through a shared pointer, so copying a collider
 * is cheap and setVertices duplicates the mesh first when others hold it.
 */
#include "engine/physics3d/MeshCollider.hpp"

#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/core/SceneObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics3d/Physics3D.hpp"

namespace eng {

// registered_ is not copied: the new collider starts unregistered and is added by its own
// onEnable.
MeshCollider::MeshCollider(const MeshCollider& other) : ComponentOf(other), mesh_(other.mesh_) {}

MeshCollider::~MeshCollider() = default;

void MeshCollider::setMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices) {
    mesh_ = std::make_shared<const CollisionMesh>(std::move(vertices), std::move(indices));
}

void MeshCollider::setMesh(std::shared_ptr<const CollisionMesh> mesh) {
    mesh_ = std::move(mesh);
}

bool MeshCollider::setVertices(const std::vector<glm::vec3>& vertices) {
    if (!mesh_ || vertices.size() != mesh_->vertices().size()) return false;
    // Copy on write: a mesh shared with other copies stays as they know it.
    auto own = mesh_.use_count() == 1 ? std::const_pointer_cast<CollisionMesh>(mesh_)
                                      : std::make_shared<CollisionMesh>(*mesh_);
    own->setVertices(vertices);
    mesh_ = std::move(own);
    return true;
}

Bounds MeshCollider::bounds() const {
    // With nothing to enclose, the result is a zero-size box at the node's position.
    if (!mesh_ || mesh_->empty()) {
        const glm::vec3 p = node().position();
        return {p, p};
    }
    return mesh_->bounds().transformed(node().localToWorld());
}

RaycastHit3D MeshCollider::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                   float maxDistance) const {
    RaycastHit3D out;
    const float len = glm::length(direction);
    if (!mesh_ || mesh_->empty() || !(len > 0) || !(maxDistance >= 0)) return out;
    const glm::vec3 dir = direction / len;
    // An affine map keeps the ray's parameter, so t found in node space is the world distance.
    const glm::mat4 inv = node().worldToLocal();
    const glm::vec3 lo(inv * glm::vec4(origin, 1.0f));
    // Left at its transformed length on purpose. With a node scaled by 2, a unit direction becomes
    // 0.5 long, so a surface 10 world units away is 5 local units away and still gives t = 10.
    const glm::vec3 ld(inv * glm::vec4(dir, 0.0f));
    CollisionMesh::Hit hit;
    // An infinite distance becomes the largest finite float, because the mesh's box test reports a
    // miss as infinity, which would compare as within an infinite limit.
    const float maxT = std::min(maxDistance, std::numeric_limits<float>::max());
    if (!mesh_->raycast(lo, ld, maxT, hit)) return out;
    out.collider = const_cast<MeshCollider*>(this);
    out.node = &node();
    out.distance = hit.t;
    out.point = origin + dir * hit.t;
    out.triangle = hit.triangle;
    // Normals go through the inverse transpose so that scaled nodes keep them perpendicular.
    glm::vec3 n = glm::transpose(glm::mat3(inv)) * hit.normal;
    const float nl = glm::length(n);
    // Falls back to facing straight back along the ray when the transformed normal has no length.
    n = nl > 0 ? n / nl : -dir;
    if (glm::dot(n, dir) > 0) n = -n;
    out.normal = n;
    return out;
}

void MeshCollider::onEnable() {
    if (auto* p = world().system<Physics3D>()) {
        p->add(*this);
        registered_ = true;
    }
}

void MeshCollider::onDisable() {
    // Skips the removal when no Physics3D was found at enable time.
    if (!registered_) return;
    if (auto* p = world().system<Physics3D>()) p->remove(*this);
    registered_ = false;
}

}  // namespace eng
