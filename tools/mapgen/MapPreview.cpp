#include "tools/mapgen/MapPreview.hpp"

#include <spng.h>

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

    std::vector<uint8_t> take() { return std::move(pixels); }

private:
    void put(int x, int y, int px, int py, Rgb c) {
        if (x < 0 || y < 0 || x >= cw || y >= ch) return;
        const size_t row = static_cast<size_t>(ch - 1 - y) * previewScale + py;
        const size_t col = static_cast<size_t>(x) * previewScale + px;
        uint8_t* p = &pixels[(row * cw * previewScale + col) * 3];
        p[0] = c[0];
        p[1] = c[1];
        p[2] = c[2];
    }

    int cw, ch;
    std::vector<uint8_t> pixels;
};

}  // namespace

std::vector<uint8_t> renderPreview(const MapText& map, int foodCount) {
    Canvas canvas(map.width, map.height);
    for (int x = 0; x < map.width; ++x) {
        for (int y = 0; y < map.height; ++y)
            canvas.cell(x, y, groundColour(map.ground[static_cast<size_t>(x) * map.height + y]));
    }
    for (const MapObject& o : map.objects) {
        const Rgb c = objectColour(o.type, foodCount);
        if (o.type <= 0) {
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy)
                    canvas.cell(o.x + dx, o.y + dy, c);
            }
            canvas.cell(o.x, o.y, {64, 64, 68});
        } else {
            canvas.cell(o.x, o.y, c, o.type <= foodCount ? 0 : 1);
        }
    }
    for (int dx = -2; dx <= 2; ++dx) {
        for (int dy = -2; dy <= 2; ++dy) {
            if (dx == -2 || dx == 2 || dy == -2 || dy == 2)
                canvas.frame(map.startX + dx, map.startY + dy, {230, 40, 220});
        }
    }
    canvas.cell(map.startX, map.startY, {255, 255, 255});
    return canvas.take();
}

std::optional<std::vector<uint8_t>> encodePreviewPng(const MapText& map, int foodCount,
                                                     std::string* error) {
    const std::vector<uint8_t> pixels = renderPreview(map, foodCount);
    std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> ctx(spng_ctx_new(SPNG_CTX_ENCODER),
                                                            &spng_ctx_free);
    auto fail = [&](const char* step, int code) -> std::optional<std::vector<uint8_t>> {
        if (error) *error = std::string("PNG ") + step + ": " + spng_strerror(code);
        return std::nullopt;
    };
    if (!ctx) return fail("encoder", SPNG_EMEM);
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<uint32_t>(map.width * previewScale);
    ihdr.height = static_cast<uint32_t>(map.height * previewScale);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
    if (int r = spng_set_ihdr(ctx.get(), &ihdr)) return fail("header", r);
    if (int r = spng_encode_image(ctx.get(), pixels.data(), pixels.size(), SPNG_FMT_PNG,
                                  SPNG_ENCODE_FINALIZE))
        return fail("encoding", r);
    size_t length = 0;
    int r = 0;
    void* buffer = spng_get_png_buffer(ctx.get(), &length, &r);
    if (!buffer) return fail("buffer", r);
    std::vector<uint8_t> png(static_cast<uint8_t*>(buffer), static_cast<uint8_t*>(buffer) + length);
    std::free(buffer);
    return png;
}

}  // namespace mapgen
