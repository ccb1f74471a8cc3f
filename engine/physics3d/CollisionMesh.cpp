/*
 * Answers nearest-hit ray queries on a triangle mesh through a binary tree of bounding boxes. The
 * constructor keeps the valid triangles and builds the tree, in which order_ lists triangle
 * numbers so that each leaf covers one contiguous run. New vertex positions go through
 * setVertices, which keeps the tree's shape and recomputes its boxes from the leaves up. A ray
 * cast walks the tree with an explicit stack, and each hit it accepts shortens the distance that
 * later boxes and triangles must beat.
 */
#include "engine/physics3d/CollisionMesh.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace eng {
namespace {

// Ranges of up to this many triangles become a leaf and are tested one by one.
constexpr int kLeafSize = 4;

// Möller–Trumbore, both faces. Returns t, or a negative value for a miss. The small tolerance
// on the barycentric bounds closes the cracks a ray exactly along a shared edge would slip
// through.
constexpr float kEdgeTolerance = 1e-5f;
float intersect(const glm::vec3& o, const glm::vec3& d, const glm::vec3& a, const glm::vec3& b,
                const glm::vec3& c) {
    const glm::vec3 e1 = b - a, e2 = c - a;
    const glm::vec3 p = glm::cross(d, e2);
    const float det = glm::dot(e1, p);
    // A determinant near zero means the ray runs parallel to the triangle or the triangle has
    // almost no area; dividing by it would give meaningless coordinates.
    if (std::abs(det) < 1e-12f) return -1;
    const float inv = 1.0f / det;
    const glm::vec3 s = o - a;
    const float u = glm::dot(s, p) * inv;
    if (u < -kEdgeTolerance || u > 1 + kEdgeTolerance) return -1;
    const glm::vec3 q = glm::cross(s, e1);
    const float v = glm::dot(d, q) * inv;
    if (v < -kEdgeTolerance || u + v > 1 + kEdgeTolerance) return -1;
    // The result is in multiples of d, which need not be unit length. It is negative for a
    // triangle behind the origin, so callers treat that as a miss too.
    return glm::dot(e2, q) * inv;
}

// Slab test; returns the entry distance, or +inf when the box is missed within [0, maxT].
// A ray parallel to a slab is inside it or not at all (and 0 * inf must not decide that).
float enter(const glm::vec3& mn, const glm::vec3& mx, const glm::vec3& o, const glm::vec3& inv,
            float maxT) {
    // Starting at 0 clips the part of the box behind the origin, and a ray that starts inside the
    // box gets an entry distance of 0.
    float t0 = 0, t1 = maxT;
    for (int i = 0; i < 3; ++i) {
        if (std::isinf(inv[i])) {
            if (o[i] < mn[i] || o[i] > mx[i]) return std::numeric_limits<float>::infinity();
            continue;
        }
        float a = (mn[i] - o[i]) * inv[i];
        float b = (mx[i] - o[i]) * inv[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
    }
    return t0 <= t1 ? t0 : std::numeric_limits<float>::infinity();
}

}  // namespace

CollisionMesh::CollisionMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices)
    : vertices_(std::move(vertices)) {
    // Counted from the member, because the parameter has already been moved from.
    const size_t n = vertices_.size();
    // Indices beyond the last whole triangle are ignored: 8 indices reserve room for 6. A dropped
    // triangle also shifts the numbers of those after it, so Hit::triangle counts the kept
    // triangles, not the caller's.
    indices_.reserve(indices.size() - indices.size() % 3);
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= n || indices[i + 1] >= n || indices[i + 2] >= n) continue;
        indices_.insert(indices_.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
    build();
}

Bounds CollisionMesh::bounds() const {
    if (nodes_.empty()) return {};
    // The root is node 0 because buildRange appends a node before it recurses into the children.
    return {nodes_[0].min, nodes_[0].max};
}

void CollisionMesh::build() {
    const int tris = triangleCount();
    order_.resize(tris);
    nodes_.clear();
    if (tris == 0) return;
    std::vector<glm::vec3> centroids(tris);
    for (int i = 0; i < tris; ++i) {
        order_[i] = i;
        centroids[i] = (vertices_[indices_[3 * i]] + vertices_[indices_[3 * i + 1]] +
                        vertices_[indices_[3 * i + 2]]) /
                       3.0f;
    }
    // This is a starting size, not a limit: 100 triangles reserve 52 nodes but split into 32
    // leaves and 63 nodes, so nodes_ may still reallocate during the build.
    nodes_.reserve(2 * tris / kLeafSize + 2);
    buildRange(0, tris, centroids);
}

void CollisionMesh::leafBounds(Node& n) const {
    // Starts as an inside-out box, so the first vertex sets both corners.
    n.min = glm::vec3(std::numeric_limits<float>::max());
    n.max = glm::vec3(-std::numeric_limits<float>::max());
    for (int i = n.first; i < n.first + n.count; ++i)
        for (int k = 0; k < 3; ++k) {
            const glm::vec3& v = vertices_[indices_[3 * order_[i] + k]];
            n.min = glm::min(n.min, v);
            n.max = glm::max(n.max, v);
        }
}

// Median split along the longest axis of the centroids' box: simple, and for the smooth,
// evenly meshed bodies we cast against as good as a cost-driven split.
int CollisionMesh::buildRange(int begin, int end, std::vector<glm::vec3>& centroids) {
    // The node is remembered by index, since the recursive calls below append to nodes_ and could
    // leave a reference dangling. It is looked up again once both children exist.
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back({});
    if (end - begin <= kLeafSize) {
        Node& n = nodes_[index];
        n.first = begin;
        n.count = end - begin;
        leafBounds(n);
        return index;
    }
    glm::vec3 cmin(std::numeric_limits<float>::max()), cmax(-std::numeric_limits<float>::max());
    for (int i = begin; i < end; ++i) {
        cmin = glm::min(cmin, centroids[order_[i]]);
        cmax = glm::max(cmax, centroids[order_[i]]);
    }
    const glm::vec3 ext = cmax - cmin;
    const int axis = ext.x >= ext.y && ext.x >= ext.z ? 0 : (ext.y >= ext.z ? 1 : 2);
    const int mid = (begin + end) / 2;
    // Only the halves matter, not a full sort: for the range 0 to 10, the five smallest centroids
    // land in 0 to 5. Splitting by position also halves a range whose centroids are all equal, so
    // the recursion always ends and the depth stays logarithmic.
    std::nth_element(order_.begin() + begin, order_.begin() + mid, order_.begin() + end,
                     [&](int a, int b) { return centroids[a][axis] < centroids[b][axis]; });
    const int l = buildRange(begin, mid, centroids);
    const int r = buildRange(mid, end, centroids);
    Node& n = nodes_[index];
    n.left = l;
    n.first = r;  // inner node: first holds the right child
    n.min = glm::min(nodes_[l].min, nodes_[r].min);
    n.max = glm::max(nodes_[l].max, nodes_[r].max);
    return index;
}

bool CollisionMesh::setVertices(const std::vector<glm::vec3>& vertices) {
    if (vertices.size() != vertices_.size()) return false;
    vertices_ = vertices;
    // The grouping of triangles stays as it was built. Results remain correct after a large
    // deformation, but boxes may overlap more and casts may visit more nodes.
    if (!nodes_.empty()) refit(0);
    return true;
}

void CollisionMesh::refit(int index) {
    Node& n = nodes_[index];
    if (n.left < 0) {
        leafBounds(n);
        return;
    }
    // Children go first because the parent's box is the union of theirs.
    refit(n.left);
    refit(n.first);
    Node& m = nodes_[index];
    m.min = glm::min(nodes_[m.left].min, nodes_[m.first].min);
    m.max = glm::max(nodes_[m.left].max, nodes_[m.first].max);
}

bool CollisionMesh::raycast(const glm::vec3& o, const glm::vec3& d, float maxT, Hit& hit) const {
    // Written as a negation so that a NaN distance is rejected as well as a negative one.
    if (nodes_.empty() || !(maxT >= 0)) return false;
    // A zero direction component gives an infinite inverse here, which enter() handles as a
    // parallel slab.
    const glm::vec3 inv(1.0f / d.x, 1.0f / d.y, 1.0f / d.z);
    float best = maxT;
    int bestTri = -1;
    int stack[64];
    int top = 0;
    if (enter(nodes_[0].min, nodes_[0].max, o, inv, best) > best) return false;
    stack[top++] = 0;
    while (top > 0) {
        const Node& n = nodes_[stack[--top]];
        if (n.left < 0) {
            for (int i = n.first; i < n.first + n.count; ++i) {
                const int tri = order_[i];
                const float t =
                    intersect(o, d, vertices_[indices_[3 * tri]], vertices_[indices_[3 * tri + 1]],
                              vertices_[indices_[3 * tri + 2]]);
                // The bound is inclusive, so a hit exactly at maxT counts.
                if (t >= 0 && t <= best) {
                    best = t;
                    bestTri = tri;
                }
            }
            continue;
        }
        // Testing against best rather than maxT skips boxes that start beyond the nearest hit so
        // far. A node is not tested again when popped, but its children or triangles are, against
        // the best of that moment.
        const float tl = enter(nodes_[n.left].min, nodes_[n.left].max, o, inv, best);
        const float tr = enter(nodes_[n.first].min, nodes_[n.first].max, o, inv, best);
        // The nearer child goes on top so it is searched first and clips the other. The tree
        // is balanced, so 64 entries hold any mesh that fits in memory.
        const bool hitL = tl <= best, hitR = tr <= best;
        if (hitL && hitR && top + 2 <= 64) {
            if (tl < tr) {
                stack[top++] = n.first;
                stack[top++] = n.left;
            } else {
                stack[top++] = n.left;
                stack[top++] = n.first;
            }
        } else if (hitL && top < 64) {
            stack[top++] = n.left;
        } else if (hitR && top < 64) {
            stack[top++] = n.first;
        }
    }
    if (bestTri < 0) return false;
    const glm::vec3& a = vertices_[indices_[3 * bestTri]];
    glm::vec3 normal = glm::cross(vertices_[indices_[3 * bestTri + 1]] - a,
                                  vertices_[indices_[3 * bestTri + 2]] - a);
    const float len = glm::length(normal);
    normal = len > 0 ? normal / len : glm::vec3(0, 0, 1);
    // The winding may point either way and both faces can be hit, so the normal is turned against
    // the ray.
    if (glm::dot(normal, d) > 0) normal = -normal;
    hit.t = best;
    hit.triangle = bestTri;
    hit.normal = normal;
    return true;
}

}  // namespace eng
