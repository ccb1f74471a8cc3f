/*
 * Holds an image on the CPU and makes its pixels only when something needs them. Each pixel read
 * or write first goes through painted(), which runs a pending painter and fills in missing pixels.
 * Calls that replace the whole picture drop the painter instead, and fill() and resize() leave the
 * pixels unmade. No change here touches the version, so a caller must still use apply() before a
 * backend uploads it.
 */
#include "engine/render/Texture.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace eng {

uint64_t nextRenderResourceId() {
    // Atomic, so two threads making resources at once still get different ids. Counting starts at
    // 1.
    static std::atomic<uint64_t> next{1};
    return next++;
}

namespace {
// Textures are small (skins are 512×512); anything huge or negative is a caller's mistake that
// must not turn into a giant allocation.
constexpr int maxSide = 8192;
int clampSide(int v) {
    return std::clamp(v, 1, maxSide);
}
}  // namespace

Texture::Texture(int width, int height, Color32 fill)
    : width_(clampSide(width)),
      height_(clampSide(height)),
      fill_(fill),
      id_(nextRenderResourceId()) {}

void Texture::paintNow() const {
    // The painter is taken out before it runs: its own setPixel() calls go through painted(),
    // which would start it again without end if painter_ were still set.
    auto paint = std::move(painter_);
    painter_ = nullptr;
    if (pixels_.empty()) makePixels();
    // Painting is what a texture is for; the const is only the caller's view of it.
    paint(const_cast<Texture&>(*this));
}

Texture::Texture(const Texture& other)
    : name((other.painted(), other.name)),
      filterMode(other.filterMode),
      wrapMode(other.wrapMode),
      width_(other.width_),
      height_(other.height_),
      pixels_(other.pixels_),
      fill_(other.fill_),
      id_(nextRenderResourceId()) {}

Color32 Texture::getPixel(int x, int y) const {
    painted();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture::setPixel(int x, int y, Color32 c) {
    painted();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

Color Texture::getPixelBilinear(float u, float v) const {
    // Pixel centres lie at half steps. With a width of 4, u = 0.5 gives fx = 1.5, an even mix of
    // pixels 1 and 2. At u = 0, fx is -0.5 and both neighbours clamp to pixel 0, whatever wrapMode
    // says.
    const float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    auto at = [&](int x, int y) { return toColor(getPixel(x, y)); };
    auto mix = [](Color a, Color b, float t) {
        return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                     a.a + (b.a - a.a) * t};
    };
    return mix(mix(at(x0, y0), at(x0 + 1, y0), tx), mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx),
               ty);
}

bool Texture::setPixels32(const std::vector<Color32>& pixels) {
    if (pixels.size() != static_cast<size_t>(width_) * height_) return false;
    painter_ = nullptr;
    pixels_ = pixels;
    return true;
}

// A pixel's four bytes are its r, g, b, a in that order, as in an RGBA8 buffer: rows are copied
// whole, only their order turns.
static_assert(sizeof(Color32) == 4 && offsetof(Color32, r) == 0 && offsetof(Color32, a) == 3);

std::vector<uint8_t> Texture::rgbaTopDown() const {
    painted();
    std::vector<uint8_t> out(pixels_.size() * 4);
    const size_t row = static_cast<size_t>(width_) * 4;
    // Row 0 in memory is the bottom one, so with a height of 3 the first output row is copied from
    // row 2.
    for (int y = 0; y < height_; ++y)
        std::memcpy(out.data() + static_cast<size_t>(y) * row,
                    pixels_.data() + static_cast<size_t>(height_ - 1 - y) * width_, row);
    return out;
}

bool Texture::loadRgbaTopDown(int width, int height, const std::vector<uint8_t>& rgba) {
    // Both checks come before any member changes, so a refused picture leaves even a pending
    // painter in place.
    if (width < 1 || height < 1 || width > maxTextureSide || height > maxTextureSide) return false;
    if (rgba.size() != static_cast<size_t>(width) * height * 4) return false;
    painter_ = nullptr;
    width_ = width;
    height_ = height;
    pixels_.resize(static_cast<size_t>(width) * height);
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels_.data() + static_cast<size_t>(y) * width,
                    rgba.data() + static_cast<size_t>(height - 1 - y) * row, row);
    return true;
}

void Texture::fill(Color32 c) {
    painter_ = nullptr;
    pixels_.clear();
    fill_ = c;
}

void Texture::resize(int width, int height, Color32 fill) {
    painter_ = nullptr;
    width_ = clampSide(width);
    height_ = clampSide(height);
    pixels_.clear();
    fill_ = fill;
}

}  // namespace eng
