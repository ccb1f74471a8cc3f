#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "map/MapText.hpp"

namespace mapgen {

// Pixels per cell side in a preview.
inline constexpr int previewScale = 4;

// A picture of a map, north up: grass green, water blue and dirt brown (edge and corner pieces a
// lighter shade), mountains as grey 3 x 3 squares, food sources red, decoration yellow, the start
// cell white inside a magenta frame. RGB, 8 bits a channel, width·scale × height·scale pixels.
std::vector<uint8_t> renderPreview(const MapText& map, int foodCount);

// The picture encoded as PNG, or nothing with the reason in `error`.
std::optional<std::vector<uint8_t>> encodePreviewPng(const MapText& map, int foodCount,
                                                     std::string* error);

}  // namespace mapgen
