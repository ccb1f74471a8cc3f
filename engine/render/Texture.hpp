#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.hpp"

namespace eng {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

// An RGBA8 image the game can read and paint. Row 0 is the bottom row, as texture coordinates
// count v upwards. Changes reach the GPU only after apply().
class Texture {
public:
    Texture(int width, int height, Color32 fill = {255, 255, 255, 255});
    Texture(const Texture& other);  // a copy has an identity of its own
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    // Coordinates outside the image are clamped, so a stray read or write never leaves it.
    Color32 getPixel(int x, int y) const;
    void setPixel(int x, int y, Color32 c);
    // Bilinear read at texture coordinates in [0, 1].
    Color getPixelBilinear(float u, float v) const;
    const std::vector<Color32>& getPixels32() const {
        painted();
        return pixels_;
    }
    // Ignored (returns false) unless pixels has width × height entries.
    bool setPixels32(const std::vector<Color32>& pixels);
    void fill(Color32 c);
    // Changes size; pixels are reset to fill.
    void resize(int width, int height, Color32 fill = {255, 255, 255, 255});
    // Four bytes per pixel with the top row first, as image files store them.
    std::vector<uint8_t> rgbaTopDown() const;
    // Takes a picture in that layout, resizing to it; false (texture unchanged) when the byte
    // count does not match width × height × 4 or a side is out of range. Call apply() after.
    bool loadRgbaTopDown(int width, int height, const std::vector<uint8_t>& rgba);
    // Leaves the painting to paint, which runs the first time anything reads or writes a pixel
    // (a backend's upload included), so a picture nothing shows costs nothing: the pixels
    // themselves are only made then. paint must depend on nothing that changes later;
    // replacing every pixel first drops it.
    void paintLater(std::function<void(Texture&)> paint) { painter_ = std::move(paint); }

    // Sends the pixels to the GPU on the next frame.
    void apply() { ++version_; }

    // For backends: a never reused identity and a counter of applied changes.
    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }

private:
    // Makes the pixels on first use and runs a pending painter.
    void painted() const {
        if (painter_) paintNow();
        // After the painter too: it may have filled or resized, which leaves them unmade.
        if (pixels_.empty()) makePixels();
    }
    void makePixels() const { pixels_.assign(static_cast<size_t>(width_) * height_, fill_); }
    void paintNow() const;

    int width_;
    int height_;
    // Empty until something reads or writes a pixel; until then every pixel is fill_. A texture
    // is never 0×0, so empty means "not made yet".
    mutable std::vector<Color32> pixels_;
    Color32 fill_;
    uint64_t id_;
    uint64_t version_ = 1;
    mutable std::function<void(Texture&)> painter_;  // pending paintLater()
};

// Largest side a texture may have.
constexpr int maxTextureSide = 8192;

using TexturePtr = std::shared_ptr<Texture>;

uint64_t nextRenderResourceId();

}  // namespace eng
