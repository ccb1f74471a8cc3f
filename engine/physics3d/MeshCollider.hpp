#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/physics3d/CollisionMesh.hpp"
#include "engine/physics3d/RaycastHit3D.hpp"

namespace eng {

// Triangles in its node's space that 3D rays can hit. The mesh can be replaced at any time
// (a re-skinned body replaces its vertices every time its bones change). Copies share the mesh
// until one of them changes it.
class MeshCollider : public ComponentOf<MeshCollider> {
public:
    MeshCollider() = default;
    MeshCollider(const MeshCollider& other);
    ~MeshCollider() override;

    void setMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);
    void setMesh(std::shared_ptr<const CollisionMesh> mesh);
    // New positions for the same vertices (same count); false when the count does not match.
    bool setVertices(const std::vector<glm::vec3>& vertices);
    const CollisionMesh* mesh() const { return mesh_.get(); }

    // The world box around the mesh as the node stands now.
    Bounds bounds() const;
    // This collider alone; direction need not be unit length.
    RaycastHit3D raycast(const glm::vec3& origin, const glm::vec3& direction,
                         float maxDistance) const;

    void onEnable() override;
    void onDisable() override;

private:
    std::shared_ptr<const CollisionMesh> mesh_;
    bool registered_ = false;
};

}  // namespace eng
