#include "content/lands/GroundPieces.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace content {

namespace {

using Kind = GroundPieceShape::Kind;

// Open sides of the edge and outer-corner runs, in the table's order.
struct Sides {
    bool w, s, e, n;
};
constexpr Sides kEdges[4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
constexpr Sides kCorners[4] = {{1, 0, 0, 1}, {1, 1, 0, 0}, {0, 1, 1, 0}, {0, 0, 1, 1}};

GroundPieceShape withSides(Kind kind, Sides s) {
    GroundPieceShape p;
    p.kind = kind;
    p.openW = s.w;
    p.openS = s.s;
    p.openE = s.e;
    p.openN = s.n;
    return p;
}

// Signed distance to a box with rounded corners, negative inside.
float roundedBox(glm::vec2 p, glm::vec2 lo, glm::vec2 hi, float r) {
    const glm::vec2 c = (lo + hi) * 0.5f;
    const glm::vec2 h = (hi - lo) * 0.5f;
    const glm::vec2 q = glm::abs(p - c) - h + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

}  // namespace

GroundPieceShape groundPieceShape(int index) {
    if (index == 1) return withSides(Kind::Water, {0, 0, 0, 0});
    if (index >= 2 && index <= 5) return withSides(Kind::Water, kEdges[index - 2]);
    if (index >= 6 && index <= 9) return withSides(Kind::Water, kCorners[index - 6]);
    if (index >= 10 && index <= 13) {
        GroundPieceShape p = withSides(Kind::Water, {0, 0, 0, 0});
        p.cornerNW = index == 10;
        p.cornerSW = index == 11;
        p.cornerSE = index == 12;
        p.cornerNE = index == 13;
        return p;
    }
    if (index == 14) return withSides(Kind::Dirt, {0, 0, 0, 0});
    if (index >= 15 && index <= 18) return withSides(Kind::Dirt, kEdges[index - 15]);
    if (index >= 19 && index <= 22) return withSides(Kind::Dirt, kCorners[index - 19]);
    return {};
}

float groundDistance(int index, glm::vec2 uv) {
    const GroundPieceShape p = groundPieceShape(index);
    if (p.kind == Kind::Grass) return -10.0f;
    const float inset = p.kind == Kind::Water ? kWaterInset : kDirtInset;
    // Closed sides reach far past the cell, so only corners between two open sides are rounded.
    constexpr float far = 10.0f;
    const glm::vec2 lo{p.openW ? inset : -far, p.openS ? inset : -far};
    const glm::vec2 hi{p.openE ? 1 - inset : 1 + far, p.openN ? 1 - inset : 1 + far};
    float d = -roundedBox(uv, lo, hi, kCornerRadius);
    auto cut = [&](bool open, glm::vec2 corner) {
        if (open) d = std::min(d, glm::length(uv - corner) - inset);
    };
    cut(p.cornerNW, {0, 1});
    cut(p.cornerSW, {0, 0});
    cut(p.cornerSE, {1, 0});
    cut(p.cornerNE, {1, 1});
    return d;
}

GroundBox waterColliderBox(int index) {
    const GroundPieceShape p = groundPieceShape(index);
    if (p.kind != Kind::Water) return {};
    // In world units the cell spans [-1, 1]; an open side pulls its edge in by the inset.
    const float in = 2 * kWaterInset;
    const float x0 = p.openW ? -1 + in : -1, x1 = p.openE ? 1 - in : 1;
    const float y0 = p.openS ? -1 + in : -1, y1 = p.openN ? 1 - in : 1;
    return {{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}, {x1 - x0, y1 - y0}};
}

}  // namespace content
