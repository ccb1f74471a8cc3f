/*
 * Paints shapes, pictures and text into a buffer of floating-point colours, which image turns into
 * 8-bit RGBA at the end. Shapes work out a signed distance from each pixel centre to their outline
 * and turn it into coverage with edge; pictures and textures use their sampled alpha instead. All
 * drawing ends in blend, which drops pixels outside the buffer, applies the clip and mixes the
 * colour in. Order matters: later drawing lies over earlier, and the clip acts only on what is
 * drawn while it is set.
 */
#include "content/cards/CardRaster.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.hpp"

namespace content::cards {

namespace {

// Coverage of a pixel whose centre lies at signed distance d from an edge (inside negative).
float edge(float d) {
    // The soft step is one pixel wide: d of -0.5 or less gives 1, 0 gives 0.5, and 0.5 or more
    // gives 0.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// Shrinks the box by r to a core of half size hx, hy, measures the distance to that core and takes
// r off again. For a box 0..10 with r = 2 the centre gives -5, while the corner point (0, 0) gives
// sqrt(8) - 2, about 0.83, and so lies outside. r should not exceed half the shorter side, or the
// core's size turns negative.
float roundedRectDistance(float x, float y, float x0, float y0, float x1, float y1, float r) {
    const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    const float hx = (x1 - x0) * 0.5f - r, hy = (y1 - y0) * 0.5f - r;
    const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

}  // namespace

CardRaster::CardRaster(int width, int height, eng::Color fill)
    : width_(width), height_(height), px_(static_cast<size_t>(width) * height, fill) {}

eng::Image CardRaster::image() const {
    eng::Image out{width_, height_, std::vector<uint8_t>(px_.size() * 4)};
    for (size_t i = 0; i < px_.size(); ++i) {
        const eng::Color32 c = eng::toColor32(px_[i]);
        out.rgba[i * 4] = c.r;
        out.rgba[i * 4 + 1] = c.g;
        out.rgba[i * 4 + 2] = c.b;
        out.rgba[i * 4 + 3] = c.a;
    }
    return out;
}

// There is one clip at a time: a second call replaces the first instead of narrowing it.
void CardRaster::setClip(float x0, float y0, float x1, float y1, float radius) {
    clip_ = true;
    clipBox_[0] = x0, clipBox_[1] = y0, clipBox_[2] = x1, clipBox_[3] = y1, clipBox_[4] = radius;
}

void CardRaster::blend(int x, int y, eng::Color c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // The clip scales the coverage, so a pixel whose centre lies right on the clip's edge takes
    // half the paint.
    if (clip_)
        coverage *= edge(roundedRectDistance(x + 0.5f, y + 0.5f, clipBox_[0], clipBox_[1],
                                             clipBox_[2], clipBox_[3], clipBox_[4]));
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    eng::Color& d = px_[static_cast<size_t>(y) * width_ + x];
    // The colour moves toward c by a, while alpha builds up: 0.5 over an existing 0.5 gives 0.75.
    d.r += (c.r - d.r) * a;
    d.g += (c.g - d.g) * a;
    d.b += (c.b - d.b) * a;
    d.a = a + d.a * (1 - a);
}

eng::Color CardRaster::pixel(int x, int y) const {
    // Positions outside read the nearest edge pixel, whereas blend ignores them; the picture must
    // hold at least one pixel.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return px_[static_cast<size_t>(y) * width_ + x];
}

void CardRaster::verticalGradient(float x0, float y0, float x1, float y1, float radius,
                                  eng::Color top, eng::Color bottom) {
    for (int y = static_cast<int>(y0); y <= static_cast<int>(y1); ++y) {
        // Taken at the pixel's centre: for a box from 10 to 20, row 10 gets t = 0.05. The minimum
        // height of 1 keeps a flat box from dividing by zero.
        const float t = std::clamp((y + 0.5f - y0) / std::max(1.0f, y1 - y0), 0.0f, 1.0f);
        const eng::Color c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                           top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
        for (int x = static_cast<int>(x0); x <= static_cast<int>(x1); ++x)
            blend(x, y, c, edge(roundedRectDistance(x + 0.5f, y + 0.5f, x0, y0, x1, y1, radius)));
    }
}

void CardRaster::roundedRect(float x0, float y0, float x1, float y1, float radius, eng::Color c) {
    verticalGradient(x0, y0, x1, y1, radius, c, c);
}

void CardRaster::roundedFrame(float x0, float y0, float x1, float y1, float radius, float thickness,
                              eng::Color c) {
    for (int y = static_cast<int>(y0) - 1; y <= static_cast<int>(y1) + 1; ++y)
        for (int x = static_cast<int>(x0) - 1; x <= static_cast<int>(x1) + 1; ++x) {
            const float d = roundedRectDistance(x + 0.5f, y + 0.5f, x0, y0, x1, y1, radius);
            // The band lies inside the outline: with thickness 2, d = -1 is fully covered, d = -2
            // half and d = -3 not at all.
            blend(x, y, c, std::min(edge(d), edge(-d - thickness)));
        }
}

void CardRaster::ellipse(float cx, float cy, float rx, float ry, eng::Color c) {
    for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y)
        for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x) {
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            // Exact for a circle, an estimate for other ellipses, scaled by the smaller radius.
            // Both radii must be above zero, since they divide.
            const float d = (std::sqrt(dx * dx + dy * dy) - 1) * std::min(rx, ry);
            blend(x, y, c, edge(d));
        }
}

void CardRaster::picture(const eng::Image& image, float x, float y, float w, float h) {
    if (image.width <= 0 || image.height <= 0 || w <= 0 || h <= 0) return;
    for (int py = static_cast<int>(y); py < static_cast<int>(y + h); ++py)
        for (int px = static_cast<int>(x); px < static_cast<int>(x + w); ++px) {
            // Pixel centres map to texel centres, hence the two halves: a picture 4 wide drawn 2
            // wide puts pixel 0 at u = 0.5, midway between texels 0 and 1.
            const float u = (px + 0.5f - x) / w * image.width - 0.5f;
            const float v = (py + 0.5f - y) / h * image.height - 0.5f;
            const int u0 = std::clamp(static_cast<int>(std::floor(u)), 0, image.width - 1);
            const int v0 = std::clamp(static_cast<int>(std::floor(v)), 0, image.height - 1);
            const int u1 = std::min(u0 + 1, image.width - 1),
                      v1 = std::min(v0 + 1, image.height - 1);
            const float fu = std::clamp(u - u0, 0.0f, 1.0f), fv = std::clamp(v - v0, 0.0f, 1.0f);
            float c[4] = {0, 0, 0, 0};
            const int us[2] = {u0, u1}, vs[2] = {v0, v1};
            const float wu[2] = {1 - fu, fu}, wv[2] = {1 - fv, fv};
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 2; ++i) {
                    const size_t k = (static_cast<size_t>(vs[j]) * image.width + us[i]) * 4;
                    for (int ch = 0; ch < 4; ++ch)
                        c[ch] += image.rgba[k + ch] / 255.0f * wu[i] * wv[j];
                }
            blend(px, py, {c[0], c[1], c[2], 1}, c[3]);
        }
}

void CardRaster::texture(const eng::Texture& t, float u0, float v0, float u1, float v1, float x,
                         float y, float w, float h, eng::Color tint) {
    // Rounding up takes in the partly covered last row and column; the range check below then
    // skips pixels whose centre falls outside the box.
    for (int py = static_cast<int>(y); py < static_cast<int>(std::ceil(y + h)); ++py)
        for (int px = static_cast<int>(x); px < static_cast<int>(std::ceil(x + w)); ++px) {
            const float fx = (px + 0.5f - x) / w, fy = (py + 0.5f - y) / h;
            if (fx < 0 || fx > 1 || fy < 0 || fy > 1) continue;
            // The texture's v runs up, the picture's y down.
            const eng::Color c = t.getPixelBilinear(u0 + (u1 - u0) * fx, v1 + (v0 - v1) * fy);
            blend(px, py, {c.r * tint.r, c.g * tint.g, c.b * tint.b, 1}, c.a * tint.a);
        }
}

void CardRaster::text(const eng::ui::Font& font, std::string_view line, float x, float baseline,
                      float size, eng::Color c, float align) {
    const std::u32string codes = eng::ui::decodeUtf8(line);
    const float scale = size / eng::ui::Font::bakedSize;
    float pen = x - font.lineWidth(codes, size) * align;
    const eng::Texture& atlas = *font.atlas();
    for (const char32_t code : codes) {
        const auto& g = font.glyph(code);
        const float gx0 = pen + g.quad.x * scale, gx1 = pen + g.quad.z * scale;
        // Glyph offsets count y upwards from the baseline.
        const float gy0 = baseline - g.quad.w * scale, gy1 = baseline - g.quad.y * scale;
        // A glyph without area is not drawn, which also keeps texture from dividing by zero, but
        // the pen still advances.
        if (gx1 > gx0 && gy1 > gy0)
            texture(atlas, g.uv.x, g.uv.y, g.uv.z, g.uv.w, gx0, gy0, gx1 - gx0, gy1 - gy0, c);
        pen += g.advance * scale;
    }
}

}  // namespace content::cards
