#pragma once
#include <string>

#include "map/MapText.hpp"

namespace eng {
class World;
}

namespace content {

// Over a stage whose map text did not build: what went wrong (the map's name, the line and the
// reason) and two ways back, to the menu or to the creature editor. The stage is stopped behind
// it (time scale 0, the end-of-stage state set so pause and steering stay off).
void showMapError(eng::World& world, const std::string& mapName, const MapTextError& error);

}  // namespace content
