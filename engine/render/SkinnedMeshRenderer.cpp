#include "engine/render/SkinnedMeshRenderer.hpp"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace eng {

SkinnedMeshRenderer::SkinnedMeshRenderer(const SkinnedMeshRenderer& o)
    : ComponentOf(o), sharedMesh(o.sharedMesh), bones(o.bones) {}

void SkinnedMeshRenderer::skin() {
    if (!sharedMesh) {
        worldVertices_.clear();
        worldNormals_.clear();
        return;
    }
    const Mesh& m = *sharedMesh;
    const auto& vs = m.vertices();
    const auto& ns = m.normals();
    const auto& ws = m.boneWeights();
    const auto& bind = m.bindposes();

    // One matrix per bone; a missing bone or bind pose falls back to the renderer's own node,
    // so a half-built skeleton still draws the mesh where it stands.
    const glm::mat4 self = node().localToWorld();
    std::vector<glm::mat4> skinMats(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        Node* b = bones[i].get();
        skinMats[i] = (b && i < bind.size()) ? b->localToWorld() * bind[i] : self;
    }

    worldVertices_.resize(vs.size());
    worldNormals_.resize(vs.size());
    for (size_t v = 0; v < vs.size(); ++v) {
        glm::mat4 mat(0.0f);
        float total = 0;
        if (v < ws.size()) {
            const BoneWeight& w = ws[v];
            for (int k = 0; k < 4; ++k) {
                const int bi = w.boneIndex[k];
                if (w.weight[k] <= 0 || bi < 0 || static_cast<size_t>(bi) >= skinMats.size())
                    continue;
                mat += skinMats[bi] * w.weight[k];
                total += w.weight[k];
            }
        }
        if (total <= 0)
            mat = self;
        else if (total != 1.0f)
            mat /= total;
        worldVertices_[v] = glm::vec3(mat * glm::vec4(vs[v], 1));
        const glm::vec3 n = v < ns.size() ? ns[v] : glm::vec3(0, 0, -1);
        const glm::vec3 wn = glm::vec3(mat * glm::vec4(n, 0));
        const float len = glm::length(wn);
        worldNormals_[v] = len > 0 ? wn / len : n;
    }

    if (!skinned_) skinned_ = std::make_shared<Mesh>();
    if (skinnedMeshVersion_ != m.version() ||
        skinned_->triangles().size() != m.triangles().size()) {
        skinned_->setTriangles(m.triangles());
        skinned_->setSubMeshes(m.subMeshes());
        skinned_->setUV(m.uv());
        skinned_->setColors(m.colors());
        skinnedMeshVersion_ = m.version();
    }
    skinned_->setVertices(worldVertices_);
    skinned_->setNormals(worldNormals_);
}

void SkinnedMeshRenderer::bakeMesh(Mesh& out) {
    skin();
    const glm::mat4 toLocal = node().worldToLocal();
    std::vector<glm::vec3> v(worldVertices_.size()), n(worldNormals_.size());
    for (size_t i = 0; i < v.size(); ++i) {
        v[i] = glm::vec3(toLocal * glm::vec4(worldVertices_[i], 1));
        n[i] = glm::normalize(glm::vec3(toLocal * glm::vec4(worldNormals_[i], 0)));
    }
    out.clear();
    out.setVertices(std::move(v));
    out.setNormals(std::move(n));
    if (sharedMesh) {
        out.setUV(sharedMesh->uv());
        out.setColors(sharedMesh->colors());
        out.setTriangles(sharedMesh->triangles());
        out.setSubMeshes(sharedMesh->subMeshes());
    }
}

Bounds SkinnedMeshRenderer::worldBounds() const {
    if (skinned_ && !worldVertices_.empty()) return skinned_->bounds();
    if (!sharedMesh) return Bounds::empty();
    return sharedMesh->bounds().transformed(node().localToWorld());
}

}  // namespace eng
