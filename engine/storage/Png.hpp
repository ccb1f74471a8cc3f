#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/storage/Result.hpp"

namespace eng {

// An 8-bit RGBA picture, rows from the top, four bytes per pixel.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

namespace png {

// Larger pictures are refused, whether decoded or encoded.
constexpr int maxSide = 4096;

// Any PNG colour type and depth comes out as RGBA8. Damaged, truncated or oversized files give
// an error.
Result<Image> decode(std::span<const uint8_t> bytes);
Result<std::vector<uint8_t>> encode(const Image& image);

Result<Image> load(const std::string& path);
// Writes the file whole (see files::writeWhole).
Status save(const std::string& path, const Image& image);

}  // namespace png
}  // namespace eng
