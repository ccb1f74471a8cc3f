#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.hpp"
#include "engine/render/Mesh.hpp"

namespace content {

// Collects flat-shaded, vertex-coloured triangles for the small props of the lands and turns
// them into a Mesh. Points are given as (x, y, height above the ground); the Game scene's ground
// is the plane z = 0 seen from -z, so a height h lands at z = -h. Every triangle gets vertices
// of its own, so each face is shaded flat, with its normal turned away from the `inside` point
// of the primitive that made it.
class LowPolyMesh {
public:
    void triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, eng::Color32 color, glm::vec3 inside);
    void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, eng::Color32 color,
              glm::vec3 inside);

    // A ring-to-ring frustum around (x, y): `sides` corners of radius r0 at height h0 and r1 at
    // h1 (r1 = 0 makes a cone), with a cap on top when r1 > 0. `turn` (radians) rotates the
    // corners, `jitter` moves each corner radially by up to that fraction, from `seed`.
    struct Frustum {
        glm::vec2 center{0};
        int sides = 6;
        float r0 = 1, h0 = 0, r1 = 0, h1 = 1;
        float turn = 0;
        float jitter = 0;
        uint32_t seed = 1;
    };
    void frustum(const Frustum& f, eng::Color32 side, eng::Color32 top);

    // A box from its centre (x, y, height of its middle) and full size.
    void box(glm::vec3 center, glm::vec3 size, eng::Color32 color);

    // A lumpy ball: an icosahedron with radii (rx, ry, rh), each corner pushed in or out by up to
    // `jitter` (a fraction of the radius). 20 triangles.
    void blob(glm::vec3 center, glm::vec3 radii, eng::Color32 color, float jitter = 0,
              uint32_t seed = 1);

    // A tube from a to b (points as (x, y, height)) with radii ra and rb (rb = 0: a spike),
    // capped at b when rb > 0.
    void tube(glm::vec3 a, glm::vec3 b, float ra, float rb, int sides, eng::Color32 color,
              eng::Color32 cap);

    // A small double pyramid (8 triangles): berries, fruit, flower hearts, spots.
    void gem(glm::vec3 center, float radius, eng::Color32 color);

    // A flat leaf or petal lying at height h: a diamond from `base` to `base + dir * length`.
    void leaf(glm::vec3 base, glm::vec2 dir, float length, float width, float lift,
              eng::Color32 color);

    size_t triangleCount() const { return vertices_.size() / 3; }
    eng::MeshPtr build(std::string name) const;

private:
    std::vector<glm::vec3> vertices_;  // already in scene space (z = -height)
    std::vector<glm::vec3> normals_;
    std::vector<eng::Color32> colors_;
};

// A colour scaled toward black (f < 1) or white (f > 1), for shading variants of one colour.
eng::Color32 shade(eng::Color32 c, float f);

}  // namespace content
