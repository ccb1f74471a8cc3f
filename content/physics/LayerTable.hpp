#pragma once
#include <string_view>
#include <vector>

#include "engine/physics2d/CollisionTable.hpp"

namespace eng {
class Physics2D;
}

namespace content {

// The physics layers of the game. The first ones are the game's own numbers (core/Layer.hpp);
// the content adds a few of its own for things the game leaves to the scene.
namespace layers {
inline constexpr int defaultLayer = 0;  // walls of the map, anything not placed elsewhere
inline constexpr int water = 4;
inline constexpr int plant = 8;          // plants, fruit and mushrooms (triggers)
inline constexpr int plantMouth = 9;     // a plant eater's mouth (trigger)
inline constexpr int meat = 10;          // creatures' edible bodies and meat pieces
inline constexpr int meatMouth = 11;     // a meat eater's mouth (trigger)
inline constexpr int sensor = 12;        // enemies' sensors and the enemy population's area
inline constexpr int missile = 13;       // spikes shot, webs, air bombs
inline constexpr int duck = 14;          // a swimming (or taking-off) body: water does not stop it
inline constexpr int terrainOnly = 15;   // mountains and tree trunks
inline constexpr int outOfPhysics = 16;  // a body lifted out of the world (jump, flight, digging)
// A creature's solid shell (its capsule on the physics node): only the walls stop it, so
// creatures never shove one another; what they touch is told by the body's trigger on `meat`.
inline constexpr int creatureShell = 17;
}  // namespace layers

// One row of the table: a layer and every layer it meets. The table is symmetric, so each pair
// is written in both rows (a test checks that they agree).
struct LayerRow {
    int layer;
    std::string_view name;
    std::vector<int> meets;
};
const std::vector<LayerRow>& layerRows();

// The full 32 × 32 table: named layers meet exactly what their rows list; layers without a row
// meet only one another.
eng::CollisionTable gameCollisionTable();

// Puts the table on a world's physics (colliders already there are refiltered).
void applyLayerTable(eng::Physics2D& physics);

}  // namespace content
