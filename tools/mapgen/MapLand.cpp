/*
 * Checks that a land has templates and a name usable as a single folder, and looks lands up by
 * exact name.
 */
#include "tools/mapgen/MapLand.hpp"

namespace mapgen {

std::optional<std::string> landError(const MapLand& land) {
    if (land.foodCount < 1) return "land \"" + land.name + "\" has no food-source templates";
    if (land.decorationCount < 1) return "land \"" + land.name + "\" has no decoration templates";
    const std::string& n = land.name;
    if (n.empty() || n == "." || n == "..") return "land name \"" + n + "\" is no folder name";
    // Read as unsigned so that bytes from 0x80 up, as in UTF-8 names, do not turn negative and
    // fail the control character test.
    for (unsigned char c : n) {
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':')
            return "land name \"" + n + "\" contains a character not allowed in a folder name";
    }
    return std::nullopt;
}

const MapLand* findLand(const std::vector<MapLand>& lands, std::string_view name) {
    for (const MapLand& land : lands) {
        if (land.name == name) return &land;
    }
    return nullptr;
}

}  // namespace mapgen
