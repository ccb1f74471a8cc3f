/*
 * Stores triangle geometry and counts its changes, so that a backend can tell from id and version
 * when to upload again. New positions refresh the bounds at once, but normals change only through
 * setNormals, clear or recalculateNormals, which needs vertices and triangles in place first.
 */
#include "engine/render/Mesh.hpp"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/render/Texture.hpp"

namespace eng {

Mesh::Mesh() : id_(nextRenderResourceId()) {}

// The version counters are not copied; they restart at 1 under the new id.
Mesh::Mesh(const Mesh& o)
    : name(o.name),
      vertices_(o.vertices_),
      normals_(o.normals_),
      uv_(o.uv_),
      colors_(o.colors_),
      triangles_(o.triangles_),
      subMeshes_(o.subMeshes_),
      boneWeights_(o.boneWeights_),
      bindposes_(o.bindposes_),
      bounds_(o.bounds_),
      id_(nextRenderResourceId()) {}

SubMesh Mesh::subMesh(size_t i) const {
    if (subMeshes_.empty()) return {0, static_cast<uint32_t>(triangles_.size())};
    if (i >= subMeshes_.size()) return {0, 0};
    SubMesh s = subMeshes_[i];
    const auto n = static_cast<uint32_t>(triangles_.size());
    // Clamping start first keeps n - s.start from wrapping below zero. With 12 indices, start 9
    // and count 6 give count 3; the stored range is untouched.
    s.start = std::min(s.start, n);
    s.count = std::min(s.count, n - s.start);
    return s;
}

void Mesh::setVertices(std::vector<glm::vec3> v) {
    vertices_ = std::move(v);
    recalculateBounds();
    ++version_;
}
void Mesh::setNormals(std::vector<glm::vec3> n) {
    normals_ = std::move(n);
    ++version_;
}
void Mesh::setUV(std::vector<glm::vec2> uv) {
    uv_ = std::move(uv);
    ++version_;
}
void Mesh::setColors(std::vector<Color32> c) {
    colors_ = std::move(c);
    ++version_;
}
void Mesh::setTriangles(std::vector<uint32_t> t) {
    triangles_ = std::move(t);
    ++version_;
    ++trianglesVersion_;
}
void Mesh::setSubMeshes(std::vector<SubMesh> s) {
    subMeshes_ = std::move(s);
    ++version_;
}
void Mesh::setBoneWeights(std::vector<BoneWeight> w) {
    boneWeights_ = std::move(w);
    ++version_;
}
void Mesh::setBindposes(std::vector<glm::mat4> b) {
    bindposes_ = std::move(b);
    ++version_;
}

// The name and id survive, and the counters go up instead of restarting, so the emptied mesh still
// reads as changed.
void Mesh::clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    triangles_.clear();
    subMeshes_.clear();
    boneWeights_.clear();
    bindposes_.clear();
    bounds_ = {};
    ++version_;
    ++trianglesVersion_;
}

void Mesh::recalculateNormals() {
    std::vector<glm::vec3> n(vertices_.size(), glm::vec3(0));
    // Ignores an incomplete last triangle: 8 indices are read as 6.
    const size_t count = triangles_.size() - triangles_.size() % 3;
    for (size_t i = 0; i < count; i += 3) {
        const uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        if (a >= n.size() || b >= n.size() || c >= n.size()) continue;
        // The cross product's length is twice the triangle's area, so larger faces weigh more in
        // the sum.
        const glm::vec3 f = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        n[a] += f;
        n[b] += f;
        n[c] += f;
    }
    for (auto& v : n) {
        const float len = glm::length(v);
        // Vertices with a zero sum, such as those in no triangle, get a fixed normal instead of a
        // division by zero.
        v = len > 0 ? v / len : glm::vec3(0, 0, -1);
    }
    normals_ = std::move(n);
    ++version_;
}

void Mesh::recalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    bounds_ = Bounds::empty();
    for (const auto& v : vertices_)
        bounds_.encapsulate(v);
}

}  // namespace eng
