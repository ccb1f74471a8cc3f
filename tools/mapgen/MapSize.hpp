#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "map/MapText.hpp"

namespace mapgen {

// A map size in cells.
struct MapSize {
    int width = 128;
    int height = 128;
};

// Why the generator cannot make maps of this size, or nothing when it can: both sides positive
// multiples of 16 (the blocks must tile the map), path clearing's m = w·h / 1024 and
// div = (w − 2m) / m at least 1, and no side over the game's maxMapSide (map/MapText.hpp), so
// the tool never makes a map the game would refuse.
std::optional<std::string> sizeError(int width, int height);

// Reads a whole number of one to maxDigits decimal digits and nothing else (no sign, no space);
// false, value untouched, for any other text.
bool parseDigits(std::string_view text, size_t maxDigits, int& value);

// Reads "WxH" (decimal digits only); the error says what is wrong with the text or the size.
std::optional<MapSize> parseMapSize(std::string_view text, std::string* error);

}  // namespace mapgen
