#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mapgen {

// What the generator needs to know of one land: its name (the folder of its map texts; "Desert"
// gets fewer lakes and rivers) and its numbers of food-source (F) and decoration (E) templates,
// which fix the environment type codes of the map text.
struct MapLand {
    std::string name;
    int foodCount = 0;
    int decorationCount = 0;
};

// Why this land cannot be generated for (empty counts, a name that is no plain folder name), or
// nothing when it can. A name must never lead out of the output folder.
std::optional<std::string> landError(const MapLand& land);

// The land of the list whose name is exactly `name`, or null.
const MapLand* findLand(const std::vector<MapLand>& lands, std::string_view name);

}  // namespace mapgen
