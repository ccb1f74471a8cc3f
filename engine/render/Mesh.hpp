#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Bounds.hpp"
#include "engine/core/Color.hpp"

namespace eng {

// Up to four bones move a vertex; weights add up to 1 (unused slots weigh 0).
struct BoneWeight {
    std::array<int, 4> boneIndex{0, 0, 0, 0};
    std::array<float, 4> weight{1, 0, 0, 0};
};

// A range of the index list drawn with one material.
struct SubMesh {
    uint32_t start = 0;
    uint32_t count = 0;
};

// Triangle geometry with optional normals, texture coordinates, colours and skinning data.
// Every setter marks the mesh changed so that backends upload it again.
class Mesh {
public:
    Mesh();
    Mesh(const Mesh& other);  // a copy has an identity of its own
    Mesh& operator=(const Mesh&) = delete;

    std::string name;

    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<glm::vec3>& normals() const { return normals_; }
    const std::vector<glm::vec2>& uv() const { return uv_; }
    const std::vector<Color32>& colors() const { return colors_; }
    const std::vector<uint32_t>& triangles() const { return triangles_; }
    const std::vector<SubMesh>& subMeshes() const { return subMeshes_; }
    const std::vector<BoneWeight>& boneWeights() const { return boneWeights_; }
    const std::vector<glm::mat4>& bindposes() const { return bindposes_; }
    size_t vertexCount() const { return vertices_.size(); }
    // One sub-mesh covering every triangle when none were set.
    size_t subMeshCount() const { return subMeshes_.empty() ? 1 : subMeshes_.size(); }
    SubMesh subMesh(size_t i) const;

    void setVertices(std::vector<glm::vec3> v);
    void setNormals(std::vector<glm::vec3> n);
    void setUV(std::vector<glm::vec2> uv);
    void setColors(std::vector<Color32> c);
    // Indices that point past the vertices are dropped with their triangle when drawn.
    void setTriangles(std::vector<uint32_t> t);
    void setSubMeshes(std::vector<SubMesh> s);
    void setBoneWeights(std::vector<BoneWeight> w);
    void setBindposes(std::vector<glm::mat4> b);
    void clear();

    // Face normals averaged per vertex (split vertices give flat shading).
    void recalculateNormals();
    void recalculateBounds();
    const Bounds& bounds() const { return bounds_; }

    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }
    // Changes of the triangles alone, so a backend re-sends indices only when they change
    // (a skinned mesh's vertices change every frame, its triangles hardly ever).
    uint64_t trianglesVersion() const { return trianglesVersion_; }
    void markChanged() {
        ++version_;
        ++trianglesVersion_;
    }

private:
    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uv_;
    std::vector<Color32> colors_;
    std::vector<uint32_t> triangles_;
    std::vector<SubMesh> subMeshes_;
    std::vector<BoneWeight> boneWeights_;
    std::vector<glm::mat4> bindposes_;
    Bounds bounds_;
    uint64_t id_;
    uint64_t version_ = 1;
    uint64_t trianglesVersion_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace eng
