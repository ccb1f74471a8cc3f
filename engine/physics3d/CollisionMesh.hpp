#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Bounds.hpp"

namespace eng {

// A triangle mesh for ray casts, with a bounding-volume hierarchy over its triangles.
// Triangles are hit from both sides.
class CollisionMesh {
public:
    struct Hit {
        float t = 0;  // along the ray: origin + t * direction
        int triangle = -1;
        glm::vec3 normal{0.0f};  // unit, facing the ray's origin
    };

    CollisionMesh() = default;
    // indices: three per triangle; triangles with an index outside the vertices are dropped.
    CollisionMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);

    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
    Bounds bounds() const;
    bool empty() const { return nodes_.empty(); }

    // Moves the vertices (same count, same triangles), as skinning does, and refits the
    // hierarchy's boxes without rebuilding it. False (and nothing changes) on a count mismatch.
    bool setVertices(const std::vector<glm::vec3>& vertices);

    // The nearest hit with t in [0, maxT]; direction need not be unit length.
    bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxT, Hit& hit) const;

private:
    struct Node {
        glm::vec3 min, max;
        int32_t left = -1;  // inner node: left child; leaf: -1
        int32_t first = 0;  // leaf: first entry in order_; inner node: right child
        int32_t count = 0;  // leaf: number of triangles
    };
    void build();
    int buildRange(int begin, int end, std::vector<glm::vec3>& centroids);
    void refit(int node);
    void leafBounds(Node& n) const;

    std::vector<glm::vec3> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<int32_t> order_;  // triangle numbers, grouped by leaf
    std::vector<Node> nodes_;
};

}  // namespace eng
