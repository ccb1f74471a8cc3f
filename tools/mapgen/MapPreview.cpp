/*
 * Draws a parsed map as an RGB picture and encodes it as PNG. renderPreview paints a Canvas in
 * layers, ground first, then objects, then the start marker, so later layers cover earlier ones.
 * Canvas clips whatever falls off the map, which lets the drawing loops run past the edges.
 * encodePreviewPng adds an alpha channel to the finished pixels and passes them to the encoder.
 */
#include "tools/mapgen/MapPreview.hpp"

#include "engine/storage/Png.hpp"

#include <array>
#include <cstdlib>
#include <memory>

namespace mapgen {

namespace {

using Rgb = std::array<uint8_t, 3>;

Rgb groundColour(int piece) {
    if (piece == 0) return {92, 164, 70};
    if (piece == 1) return {38, 98, 196};
    if (piece <= 13) return {78, 142, 220};
    if (piece == 14) return {146, 106, 66};
    return {176, 138, 92};
}

// Types are numbered as in the map text: with foodCount 5, type 0 is a mountain, 1 to 5 are food
// and 6 upwards decoration.
Rgb objectColour(int type, int foodCount) {
    if (type <= 0) return {96, 96, 100};
    if (type <= foodCount) return {214, 40, 46};
    return {236, 208, 72};
}

class Canvas {
public:
    Canvas(int cellsWide, int cellsHigh)
        : cw(cellsWide),
          ch(cellsHigh),
          pixels(static_cast<size_t>(cw) * previewScale * ch * previewScale * 3, 0) {}

    // Pixel (px, py) of cell-space column x, row y, with y growing north (up the picture).
    void cell(int x, int y, Rgb c, int inset = 0) {
        if (x < 0 || y < 0 || x >= cw || y >= ch) return;
        for (int py = inset; py < previewScale - inset; ++py) {
            for (int px = inset; px < previewScale - inset; ++px)
                put(x, y, px, py, c);
        }
    }

    void frame(int x, int y, Rgb c) {
        for (int i = 0; i < previewScale; ++i) {
            put(x, y, i, 0, c);
            put(x, y, i, previewScale - 1, c);
            put(x, y, 0, i, c);
            put(x, y, previewScale - 1, i, c);
        }
    }

    // Moves the buffer out, so nothing may be drawn on the canvas afterwards.
    std::vector<uint8_t> take() { return std::move(pixels); }

private:
    void put(int x, int y, int px, int py, Rgb c) {
        if (x < 0 || y < 0 || x >= cw || y >= ch) return;
        // Image rows run downwards while y grows upwards, hence the flip: on a map 32 cells high,
        // y = 31 starts at pixel row 0 and y = 0 at row 124.
        const size_t row = static_cast<size_t>(ch - 1 - y) * previewScale + py;
        const size_t col = static_cast<size_t>(x) * previewScale + px;
        uint8_t* p = &pixels[(row * cw * previewScale + col) * 3];
        p[0] = c[0];
        p[1] = c[1];
        p[2] = c[2];
    }

    // Must stay declared before pixels, whose initialiser reads both; members are initialised in
    // declaration order.
    int cw, ch;
    std::vector<uint8_t> pixels;
};

}  // namespace

std::vector<uint8_t> renderPreview(const MapText& map, int foodCount) {
    Canvas canvas(map.width, map.height);
    for (int x = 0; x < map.width; ++x) {
        for (int y = 0; y < map.height; ++y)
            canvas.cell(x, y, groundColour(map.GroundAt(x, y)));
    }
    for (const EnvironmentGroup& group : map.groups) {
        const Rgb c = objectColour(group.type, foodCount);
        for (const glm::ivec2 o : group.cells) {
            if (group.type <= 0) {
                for (int dx = -1; dx <= 1; ++dx) {
                    for (int dy = -1; dy <= 1; ++dy)
                        canvas.cell(o.x + dx, o.y + dy, c);
                }
                canvas.cell(o.x, o.y, {64, 64, 68});
            } else {
                // Food fills its cell, while the inset of 1 leaves decoration a 2x2 pixel dot with
                // ground showing around it.
                canvas.cell(o.x, o.y, c, group.type <= foodCount ? 0 : 1);
            }
        }
    }
    for (int dx = -2; dx <= 2; ++dx) {
        for (int dy = -2; dy <= 2; ++dy) {
            // Keeps only the rim of the 5x5 square, 16 cells that are outlined rather than filled,
            // so the map shows through.
            if (dx == -2 || dx == 2 || dy == -2 || dy == 2)
                canvas.frame(map.start.x + dx, map.start.y + dy, {230, 40, 220});
        }
    }
    canvas.cell(map.start.x, map.start.y, {255, 255, 255});
    return canvas.take();
}

std::optional<std::vector<uint8_t>> encodePreviewPng(const MapText& map, int foodCount,
                                                     std::string* error) {
    const std::vector<uint8_t> rgb = renderPreview(map, foodCount);
    eng::Image image;
    image.width = map.width * previewScale;
    image.height = map.height * previewScale;
    image.rgba.reserve(rgb.size() / 3 * 4);
    // Three bytes become four, with alpha 255 for a fully opaque pixel.
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        image.rgba.insert(image.rgba.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
    auto png = eng::png::encode(image);
    if (!png) {
        if (error) *error = "PNG: " + png.message();
        return std::nullopt;
    }
    return std::move(png).value();
}

}  // namespace mapgen
