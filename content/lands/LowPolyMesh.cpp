/*
 * Turns simple shapes given as (x, y, height) into flat-shaded coloured triangles, gathered in
 * three parallel arrays and copied into a mesh by build(). Each shape method ends in triangle(),
 * directly or through quad(), so that is the one place where points enter scene space, normals are
 * made and zero-area faces are dropped. Shapes only append, so they can be added in any order
 * before build(). Tone differences between faces are baked into the vertex colours with shade().
 */
#include "content/lands/LowPolyMesh.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

namespace content {

namespace {

constexpr float kPi = 3.14159265358979f;

// Negating one axis mirrors the shape and reverses its winding, so triangle() takes its normals
// from converted points, never from the caller's.
glm::vec3 toScene(glm::vec3 p) {
    return {p.x, p.y, -p.z};
}

// A repeatable value in [-1, 1] for corner i of a primitive made from `seed`, so the props look
// the same on every run and do not draw from the game's shared random source.
float wobble(uint32_t seed, uint32_t i) {
    // The products wrap as unsigned 32-bit values, which is well defined, so the same seed and
    // corner give the same bits everywhere.
    uint32_t h = seed * 0x9E3779B1u ^ (i + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // The low 24 bits fit a float exactly: 0 maps to -1 and 0xFFFFFF to 1.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu) * 2.0f - 1.0f;
}

}  // namespace

// Below 1 the factor multiplies the channel; above 1 it covers that share of the distance to 255.
// A channel of 100 becomes 90 at 0.9 and 131 at 1.2. The 0.5 rounds to nearest, the clamp keeps
// the cast in range, and alpha is kept.
eng::Color32 shade(eng::Color32 c, float f) {
    auto ch = [f](uint8_t v) {
        const float x = f <= 1 ? v * f : v + (255 - v) * (f - 1);
        return static_cast<uint8_t>(std::clamp(x + 0.5f, 0.0f, 255.0f));
    };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

void LowPolyMesh::triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, eng::Color32 color,
                           glm::vec3 inside) {
    const glm::vec3 sa = toScene(a), sb = toScene(b), sc = toScene(c);
    glm::vec3 n = glm::cross(sb - sa, sc - sa);
    const float len = glm::length(n);
    if (len < 1e-9f) return;  // degenerate: nothing to see
    n /= len;
    const glm::vec3 centre = (sa + sb + sc) / 3.0f;
    // The caller's corner order need not be consistent, because the normal is flipped when it
    // points toward `inside`. Only the normal changes; the corners are stored in the order given.
    // `inside` must lie off the triangle's plane, or the test cannot tell the two sides apart.
    if (glm::dot(n, centre - toScene(inside)) < 0) n = -n;
    for (const glm::vec3& p : {sa, sb, sc}) {
        vertices_.push_back(p);
        normals_.push_back(n);
        colors_.push_back(color);
    }
}

// The corners must run round the outline, since the split follows the diagonal a-c. If they are
// not in one plane, the halves get different normals and the fold shows.
void LowPolyMesh::quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, eng::Color32 color,
                       glm::vec3 inside) {
    triangle(a, b, c, color, inside);
    triangle(a, c, d, color, inside);
}

void LowPolyMesh::frustum(const Frustum& f, eng::Color32 side, eng::Color32 top) {
    const int n = std::max(3, f.sides);
    std::vector<glm::vec3> lo(n), hi(n);
    for (int i = 0; i < n; ++i) {
        const float a = f.turn + 2 * kPi * i / n;
        // One factor serves both rings, so each bottom edge stays parallel to the edge above it
        // and the side quads stay flat despite the jitter.
        const float j = 1 + f.jitter * wobble(f.seed, i);
        const glm::vec2 dir{std::cos(a), std::sin(a)};
        lo[i] = {f.center + dir * f.r0 * j, f.h0};
        hi[i] = {f.center + dir * f.r1 * j, f.h1};
    }
    const glm::vec3 inside{f.center, (f.h0 + f.h1) * 0.5f};
    const glm::vec3 apex{f.center, f.h1};
    for (int i = 0; i < n; ++i) {
        const int k = (i + 1) % n;
        // Alternate two tones around the sides so neighbouring faces read apart from above.
        const eng::Color32 c = shade(side, i % 2 ? 0.92f : 1.0f);
        // A cone needs one triangle per side; otherwise a side takes two plus one for the cap, so
        // six sides give 6 or 18. The underside is left open in both cases.
        if (f.r1 <= 0) {
            triangle(lo[i], lo[k], apex, c, inside);
        } else {
            quad(lo[i], lo[k], hi[k], hi[i], c, inside);
            triangle(hi[i], hi[k], apex, top, glm::vec3(f.center, f.h0));
        }
    }
}

// Builds five faces, ten triangles: the bottom is left out. The sides take 85% of the colour so
// the top stands out.
void LowPolyMesh::box(glm::vec3 center, glm::vec3 size, eng::Color32 color) {
    const glm::vec3 h = size * 0.5f;
    auto p = [&](float sx, float sy, float sz) {
        return center + glm::vec3(sx * h.x, sy * h.y, sz * h.z);
    };
    const eng::Color32 side = shade(color, 0.85f);
    quad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), color, center);  // top
    quad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), side, center);
    quad(p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1), side, center);
    quad(p(1, 1, -1), p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), side, center);
    quad(p(-1, 1, -1), p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), side, center);
}

void LowPolyMesh::blob(glm::vec3 center, glm::vec3 radii, eng::Color32 color, float jitter,
                       uint32_t seed) {
    const float t = (1 + std::sqrt(5.0f)) / 2;
    std::array<glm::vec3, 12> v{{{-1, t, 0},
                                 {1, t, 0},
                                 {-1, -t, 0},
                                 {1, -t, 0},
                                 {0, -1, t},
                                 {0, 1, t},
                                 {0, -1, -t},
                                 {0, 1, -t},
                                 {t, 0, -1},
                                 {t, 0, 1},
                                 {-t, 0, -1},
                                 {-t, 0, 1}}};
    for (size_t i = 0; i < v.size(); ++i) {
        const float j = 1 + jitter * wobble(seed, static_cast<uint32_t>(i));
        // Normalising first puts the corners at distance 1, so `radii` alone sets the size and the
        // jitter scales each corner along its own line from the centre.
        v[i] = center + glm::normalize(v[i]) * radii * j;
    }
    static constexpr int faces[20][3] = {
        {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
        {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
        {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    int k = 0;
    for (const auto& f : faces) {
        // Faces turned up are lighter, so the ball reads as lit from above even unlit.
        const glm::vec3 mid = (v[f[0]] + v[f[1]] + v[f[2]]) / 3.0f;
        const float up = (mid.z - center.z) / std::max(radii.z, 1e-3f);
        // A face level with the centre has up = 0 and gets 0.9; higher faces get more, lower ones
        // less. Every third face gains 0.04, which breaks up the even gradient.
        const float f0 = 0.9f + 0.12f * up + (k++ % 3 == 0 ? 0.04f : 0.0f);
        triangle(v[f[0]], v[f[1]], v[f[2]], shade(color, f0), center);
    }
}

void LowPolyMesh::tube(glm::vec3 a, glm::vec3 b, float ra, float rb, int sides, eng::Color32 color,
                       eng::Color32 cap) {
    const glm::vec3 axis = b - a;
    const float len = glm::length(axis);
    if (len < 1e-6f) return;
    const glm::vec3 w = axis / len;
    // The cross product with a parallel vector is zero and cannot be normalised, so a nearly
    // vertical tube takes the x axis as helper instead of z. x and y then span the plane across
    // the tube.
    const glm::vec3 helper = std::abs(w.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    const glm::vec3 x = glm::normalize(glm::cross(w, helper));
    const glm::vec3 y = glm::cross(w, x);
    const int n = std::max(3, sides);
    const glm::vec3 inside = (a + b) * 0.5f;
    for (int i = 0; i < n; ++i) {
        const float a0 = 2 * kPi * i / n, a1 = 2 * kPi * (i + 1) / n;
        const glm::vec3 d0 = x * std::cos(a0) + y * std::sin(a0);
        const glm::vec3 d1 = x * std::cos(a1) + y * std::sin(a1);
        const eng::Color32 c = shade(color, i % 2 ? 0.9f : 1.0f);
        if (rb <= 0) {
            triangle(a + d0 * ra, a + d1 * ra, b, c, inside);
        } else {
            quad(a + d0 * ra, a + d1 * ra, b + d1 * rb, b + d0 * rb, c, inside);
            // Measured from a, the cap faces away along the tube. The end at a stays open.
            triangle(b + d0 * rb, b + d1 * rb, b, cap, a);
        }
    }
}

void LowPolyMesh::gem(glm::vec3 center, float radius, eng::Color32 color) {
    const glm::vec3 top = center + glm::vec3(0, 0, radius);
    const glm::vec3 bottom = center - glm::vec3(0, 0, radius);
    const glm::vec3 ring[4] = {center + glm::vec3(radius, 0, 0), center + glm::vec3(0, radius, 0),
                               center - glm::vec3(radius, 0, 0), center - glm::vec3(0, radius, 0)};
    for (int i = 0; i < 4; ++i) {
        const glm::vec3& p = ring[i];
        const glm::vec3& q = ring[(i + 1) % 4];
        triangle(p, q, top, shade(color, i % 2 ? 1.08f : 1.0f), center);
        triangle(p, q, bottom, shade(color, 0.8f), center);
    }
}

void LowPolyMesh::leaf(glm::vec3 base, glm::vec2 dir, float length, float width, float lift,
                       eng::Color32 color) {
    const glm::vec2 d = glm::normalize(dir);
    const glm::vec2 side{-d.y, d.x};
    const glm::vec3 tip = base + glm::vec3(d * length, lift);
    const glm::vec3 midL = base + glm::vec3(d * length * 0.45f + side * width * 0.5f, lift * 0.6f);
    const glm::vec3 midR = base + glm::vec3(d * length * 0.45f - side * width * 0.5f, lift * 0.6f);
    const glm::vec3 below = base + glm::vec3(d * length * 0.45f, -1.0f);  // normals face up
    triangle(base, midR, tip, color, below);
    triangle(base, tip, midL, shade(color, 0.9f), below);
}

eng::MeshPtr LowPolyMesh::build(std::string name) const {
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->name = std::move(name);
    mesh->setVertices(vertices_);
    mesh->setNormals(normals_);
    mesh->setColors(colors_);
    // No vertex is shared, so the indices simply count 0, 1, 2 and so on. The arrays are left
    // untouched, so more shapes can be added and built again.
    std::vector<uint32_t> tris(vertices_.size());
    for (size_t i = 0; i < tris.size(); ++i)
        tris[i] = static_cast<uint32_t>(i);
    mesh->setTriangles(std::move(tris));
    mesh->recalculateBounds();
    return mesh;
}

}  // namespace content
