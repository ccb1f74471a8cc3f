#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mapgen {

struct MapObject {
    int type = 0;  // 0 mountain, 1..F food source, F+1..F+E decoration
    int x = 0;
    int y = 0;
};

// A map text read back into memory.
struct MapText {
    int startX = 0;
    int startY = 0;
    int width = 0;
    int height = 0;
    std::vector<int> ground;  // ground piece per cell, index x·height + y
    std::vector<MapObject> objects;
};

// Reads a map text as the generator writes it and checks every rule of that form: integer fields
// split by one TAB, every line ended by one line feed, no blank line; start cell inside the map;
// width × height ground pieces from 0 to 22; object groups with a count of at least 1, types
// from 0 to F + E in ascending order, positions inside the map in scan order, at most one object
// per cell. Returns the map, or the first rule broken with its line number in `error`.
std::optional<MapText> checkMapText(std::string_view text, int foodCount, int decorationCount,
                                    std::string* error);

}  // namespace mapgen
