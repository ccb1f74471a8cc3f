#pragma once
#include "map/MapCreator.hpp"

namespace content {

// The four wall capsules the world builder sizes round a map, on an object "Walls" of the
// current scene: bottom and top lie along x, right and left along y.
MapCreator::Bound makeMapWalls(eng::World& world);

}  // namespace content
