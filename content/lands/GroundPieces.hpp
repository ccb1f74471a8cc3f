#pragma once
#include <glm/vec2.hpp>

#include "map/MapText.hpp"

namespace content {

// The 23 ground pieces of a land, by the ground index of the map text:
//   0 grass; 1 water; 2-5 water edge open W, S, E, N; 6-9 water outer corner open W+N, W+S,
//   E+S, E+N; 10-13 water inner corner with the NW, SW, SE, NE diagonal open; 14 dirt;
//   15-18 dirt edge open W, S, E, N; 19-22 dirt outer corner open W+N, W+S, E+S, E+N.
// A side is open when the neighbour there is of another ground type. A piece is one cell,
// 2 × 2 world units, and is described here in cell coordinates (u, v) in [0, 1]², u growing to
// the east and v to the north.
inline constexpr int kGroundPieceCount = groundPieceCount;

struct GroundPieceShape {
    enum class Kind { Grass, Water, Dirt };
    Kind kind = Kind::Grass;
    bool openW = false, openS = false, openE = false, openN = false;
    // Inner corners: the diagonal neighbour at that corner is of another type.
    bool cornerNW = false, cornerSW = false, cornerSE = false, cornerNE = false;
};

GroundPieceShape groundPieceShape(int index);  // index outside 0..22 gives grass

// How far the shore is set in from an open side, and the radius that rounds outer corners.
// Inner corners cut a quarter disc of the inset's radius, so their shore meets the straight
// shore of the neighbouring edges with the same tangent.
inline constexpr float kWaterInset = 0.25f;
inline constexpr float kDirtInset = 0.12f;
inline constexpr float kCornerRadius = 0.35f;

// Signed distance (in cells) from (u, v) to the edge of the piece's own ground type: positive
// inside water or dirt, negative on the grass around it. Grass pieces give a large negative
// value, the full water and dirt pieces a large positive one. Depends only on the piece's open
// sides and corners, so two pieces that agree along a shared side agree on it there too.
float groundDistance(int index, glm::vec2 uv);

// The box of a water piece's collider around the cell centre, in world units (a cell is 2 × 2):
// the water part of the piece, which always holds the centre. Size 0 for pieces without water.
struct GroundBox {
    glm::vec2 offset{0};
    glm::vec2 size{0};
};
GroundBox waterColliderBox(int index);

}  // namespace content
