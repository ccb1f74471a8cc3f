/*
 * Decides which map sizes the generator accepts and reads them from text. parseMapSize splits at
 * the first x, has parseDigits read each side and passes the pair to sizeError, the same check the
 * generator's constructor makes.
 */
#include "tools/mapgen/MapSize.hpp"

#include <charconv>

namespace mapgen {

std::optional<std::string> sizeError(int width, int height) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (width <= 0 || height <= 0 || width % 16 != 0 || height % 16 != 0)
        return "map size " + size + ": width and height must be positive multiples of 16";
    if (width > maxMapSide || height > maxMapSide)
        return "map size " + size + ": at most " + std::to_string(maxMapSide) +
               " cells a side, the largest map the game builds";
    // The side limit above bounds this product, and m must be known to be nonzero before the
    // division below. For 128 x 128, m is 16 and the division gives (128 - 32) / 16 = 6.
    const int m = width * height / 1024;
    if (m < 1) return "map size " + size + ": needs at least 1024 cells for path clearing";
    if ((width - 2 * m) / m < 1)
        return "map size " + size + ": too narrow for path clearing (width must be at least " +
               std::to_string(3 * m) + ")";
    return std::nullopt;
}

// The conversion result is not checked, so maxDigits must keep the value within int; nine digits
// always fit. Leading zeros are accepted.
bool parseDigits(std::string_view text, size_t maxDigits, int& value) {
    if (text.empty() || text.size() > maxDigits) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    std::from_chars(text.data(), text.data() + text.size(), value);
    return true;
}

std::optional<MapSize> parseMapSize(std::string_view text, std::string* error) {
    const size_t x = text.find('x');
    MapSize size;
    // A second x lands in the height part and fails there as a non-digit.
    if (x == std::string_view::npos || !parseDigits(text.substr(0, x), 6, size.width) ||
        !parseDigits(text.substr(x + 1), 6, size.height)) {
        if (error) *error = "map size \"" + std::string(text) + "\" is not of the form WxH";
        return std::nullopt;
    }
    if (auto e = sizeError(size.width, size.height)) {
        if (error) *error = *e;
        return std::nullopt;
    }
    return size;
}

}  // namespace mapgen
