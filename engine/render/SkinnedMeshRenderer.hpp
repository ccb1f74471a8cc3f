#pragma once
#include <vector>

#include "engine/core/Node.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Renderer.hpp"

namespace eng {

// Draws a mesh bent by bones on the CPU (linear blend skinning): each vertex moves by the
// weighted sum of bone[i].localToWorld × bindpose[i], its normal by that sum's inverse
// transpose. The bent vertices can be read back, so a mesh collider can follow the shape.
// The RenderSystem bends only renderers that some camera sees.
class SkinnedMeshRenderer : public ComponentOf<SkinnedMeshRenderer, Renderer> {
public:
    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(const SkinnedMeshRenderer& other);

    MeshPtr sharedMesh;
    std::vector<Ref<Node>> bones;

    // Bends the mesh for the bones' current placement. The RenderSystem does this before
    // drawing, for renderers in view; call it directly to read an up-to-date shape.
    void skin();
    // The bent vertices and normals in world space, as of the last skin().
    const std::vector<glm::vec3>& skinnedVertices() const { return worldVertices_; }
    const std::vector<glm::vec3>& skinnedNormals() const { return worldNormals_; }
    // Writes the current shape into out in this renderer's local space (skins first). The
    // triangles, UVs and colours are those of the shared mesh.
    void bakeMesh(Mesh& out);
    // The world-space mesh drawn with an identity transform.
    const MeshPtr& skinnedMesh() const { return skinned_; }
    // Whether the skinned mesh has the shared mesh's current triangles (bent or not since).
    bool shapeIsCurrent() const {
        return skinned_ && sharedMesh && skinnedMeshVersion_ == sharedMesh->version() &&
               skinned_->triangles().size() == sharedMesh->triangles().size();
    }

    // A box sure to hold the bent mesh, from the bones alone (no bending needed).
    Bounds worldBounds() const override;
    void visitRefs(RefVisitor& visit) override { visit(bones); }

private:
    glm::mat4 boneMatrix(size_t i) const;
    bool hasUnweightedVertices() const;  // some vertex that no listed bone holds

    struct UnweightedCache {
        uint64_t id = 0, version = 0;
        size_t bones = 0;
        bool value = false;
    };
    mutable UnweightedCache unweightedFor_;
    MeshPtr skinned_;
    std::vector<glm::vec3> worldVertices_;
    std::vector<glm::vec3> worldNormals_;
    uint64_t skinnedMeshVersion_ = 0;
};

}  // namespace eng
