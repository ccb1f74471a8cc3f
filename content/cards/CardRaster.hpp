#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/render/Texture.hpp"
#include "engine/storage/Png.hpp"

namespace eng::ui {
class Font;
}

namespace content::cards {

// A small painter for the card's picture: shapes with soft edges, pictures and text blended
// over RGBA pixels, y running down from the top row as image files keep them.
class CardRaster {
public:
    CardRaster(int width, int height, eng::Color fill);

    int width() const { return width_; }
    int height() const { return height_; }
    eng::Image image() const;

    // While set, everything drawn is cut to this rounded box (soft-edged).
    void setClip(float x0, float y0, float x1, float y1, float radius);
    void clearClip() { clip_ = false; }

    // Blends c over the pixel with the given coverage (0..1); outside the picture nothing.
    void blend(int x, int y, eng::Color c, float coverage = 1);
    eng::Color pixel(int x, int y) const;

    void verticalGradient(float x0, float y0, float x1, float y1, float radius, eng::Color top,
                          eng::Color bottom);
    void roundedRect(float x0, float y0, float x1, float y1, float radius, eng::Color c);
    void roundedFrame(float x0, float y0, float x1, float y1, float radius, float thickness,
                      eng::Color c);
    void ellipse(float cx, float cy, float rx, float ry, eng::Color c);
    // A picture (top row first) scaled into the box, bilinear, its alpha respected.
    void picture(const eng::Image& image, float x, float y, float w, float h);
    // A texture (row 0 at the bottom) region scaled into the box, tinted.
    void texture(const eng::Texture& t, float u0, float v0, float u1, float v1, float x, float y,
                 float w, float h, eng::Color tint = {1, 1, 1, 1});
    // One line of text; align 0 left, 0.5 centre, 1 right of x. baseline is y.
    void text(const eng::ui::Font& font, std::string_view line, float x, float baseline, float size,
              eng::Color c, float align = 0);

private:
    int width_;
    int height_;
    std::vector<eng::Color> px_;
    bool clip_ = false;
    float clipBox_[5] = {0, 0, 0, 0, 0};
};

}  // namespace content::cards
