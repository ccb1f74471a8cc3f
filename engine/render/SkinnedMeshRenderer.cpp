#include "engine/render/SkinnedMeshRenderer.hpp"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace eng {

namespace {

// The inverse transpose of m's linear part applied to n, up to a positive factor: the columns
// of the cofactor matrix are cross products of m's columns, and the determinant's sign keeps
// mirrored matrices facing the right way. No inverse, and nothing blows up at a zero scale.
glm::vec3 normalThrough(const glm::mat4& m, const glm::vec3& n) {
    const glm::vec3 a(m[0]), b(m[1]), c(m[2]);
    const glm::vec3 bc = glm::cross(b, c);
    const glm::vec3 r = bc * n.x + glm::cross(c, a) * n.y + glm::cross(a, b) * n.z;
    return glm::dot(a, bc) < 0 ? -r : r;
}

}  // namespace

SkinnedMeshRenderer::SkinnedMeshRenderer(const SkinnedMeshRenderer& o)
    : ComponentOf(o), sharedMesh(o.sharedMesh), bones(o.bones) {}

// One matrix per bone; a missing bone or bind pose falls back to the renderer's own node, so a
// half-built skeleton still draws the mesh where it stands.
glm::mat4 SkinnedMeshRenderer::boneMatrix(size_t i) const {
    const auto& bind = sharedMesh->bindposes();
    Node* b = bones[i].get();
    return (b && i < bind.size()) ? b->localToWorld() * bind[i] : node().localToWorld();
}

bool SkinnedMeshRenderer::hasUnweightedVertices() const {
    const Mesh& m = *sharedMesh;
    if (unweightedFor_.id == m.id() && unweightedFor_.version == m.version() &&
        unweightedFor_.bones == bones.size())
        return unweightedFor_.value;
    bool any = m.boneWeights().size() < m.vertexCount();
    for (const BoneWeight& w : m.boneWeights()) {
        if (any) break;
        float total = 0;
        for (int k = 0; k < 4; ++k)
            if (w.weight[k] > 0 && w.boneIndex[k] >= 0 &&
                static_cast<size_t>(w.boneIndex[k]) < bones.size())
                total += w.weight[k];
        any = total <= 0;
    }
    unweightedFor_ = {m.id(), m.version(), bones.size(), any};
    return any;
}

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

    const glm::mat4 self = node().localToWorld();
    std::vector<glm::mat4> skinMats(bones.size());
    for (size_t i = 0; i < bones.size(); ++i)
        skinMats[i] = boneMatrix(i);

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
        // Normals go through the inverse transpose of the blended matrix, so that bones scaled
        // unevenly keep them perpendicular to the bent surface.
        const glm::vec3 n = v < ns.size() ? ns[v] : glm::vec3(0, 0, -1);
        const glm::vec3 wn = normalThrough(mat, n);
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
    const glm::mat4& toWorld = node().localToWorld();
    std::vector<glm::vec3> v(worldVertices_.size()), n(worldNormals_.size());
    for (size_t i = 0; i < v.size(); ++i) {
        v[i] = glm::vec3(toLocal * glm::vec4(worldVertices_[i], 1));
        // The inverse transpose of worldToLocal is the transpose of localToWorld.
        const glm::vec3 ln = glm::transpose(glm::mat3(toWorld)) * worldNormals_[i];
        const float len = glm::length(ln);
        n[i] = len > 0 ? ln / len : worldNormals_[i];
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

// Every skinned vertex is a weighted average of its bind position moved by a few bone
// matrices, so it lies in the box around the bind box moved by each bone (and by the node, for
// vertices that no bone holds). Looser than the bent mesh's own box, but known before
// bending, so that renderers no camera sees need not be bent at all.
Bounds SkinnedMeshRenderer::worldBounds() const {
    if (!sharedMesh) return Bounds::empty();
    const Bounds& bind = sharedMesh->bounds();
    if (bones.empty() || hasUnweightedVertices()) {
        Bounds out = bind.transformed(node().localToWorld());
        for (size_t i = 0; i < bones.size(); ++i)
            out.encapsulate(bind.transformed(boneMatrix(i)));
        return out;
    }
    Bounds out = bind.transformed(boneMatrix(0));
    for (size_t i = 1; i < bones.size(); ++i)
        out.encapsulate(bind.transformed(boneMatrix(i)));
    return out;
}

}  // namespace eng
