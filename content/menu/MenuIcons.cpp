/*
 * Draws the menu's icons into textures at first use and keeps them as sprites for the rest of the
 * process. Each icon is a small function that paints shapes on a 128 by 128 canvas, where y grows
 * upward; one shared routine prepares the canvas, runs the function and wraps the result. Later
 * shapes go over earlier ones, so the order of calls inside an icon matters.
 */
#include "content/menu/MenuIcons.hpp"

#include <cmath>
#include <functional>
#include <memory>

#include <glm/trigonometric.hpp>

#include "content/controls/ShapePainter.hpp"

namespace content {

namespace {

constexpr int iconSide = 128;
const eng::Color white{1, 1, 1, 1};

eng::SpritePtr drawMenuIcon(const char* name, const std::function<void(ShapePainter&)>& draw) {
    auto tex = std::make_shared<eng::Texture>(iconSide, iconSide);
    // Clear pixels are white with zero alpha rather than black, so soft or filtered edges do not
    // pick up a dark fringe.
    for (int y = 0; y < iconSide; ++y)
        for (int x = 0; x < iconSide; ++x)
            tex->setPixel(x, y, {255, 255, 255, 0});
    ShapePainter p(*tex);
    draw(p);
    tex->apply();
    return eng::makeSprite(std::move(tex), 100, name);
}

// Angles start at +x and turn toward +y: centre (64, 64), radius 30 and 90 degrees give (64, 94).
glm::vec2 iconPolar(glm::vec2 c, float r, float degrees) {
    const float a = glm::radians(degrees);
    return c + r * glm::vec2(std::cos(a), std::sin(a));
}

void gear(ShapePainter& p) {
    const glm::vec2 c{64, 64};
    // Teeth stand 45 degrees apart; the one at i = 2 runs from (64, 94) to (64, 110).
    for (int i = 0; i < 8; ++i)
        p.segment(iconPolar(c, 30, i * 45.0f), iconPolar(c, 46, i * 45.0f), 18, white);
    p.ring(c, 26, 16, white);
}

void bin(ShapePainter& p) {
    p.segment({34, 96}, {94, 96}, 10, white);
    p.segment({54, 106}, {74, 106}, 8, white);
    // Two triangles form the tapering body, 48 wide at the top and 36 at the bottom. The dark
    // grooves must come after it or they would be covered.
    p.triangle({40, 88}, {88, 88}, {82, 22}, white);
    p.triangle({40, 88}, {82, 22}, {46, 22}, white);
    for (float x : {54.0f, 64.0f, 74.0f})
        p.segment({x, 78}, {x, 34}, 5, eng::Color{0.2f, 0.25f, 0.35f, 0.55f});
}

void star(ShapePainter& p) {
    const glm::vec2 c{64, 62};
    for (int i = 0; i < 5; ++i) {
        // Each point is two triangles mirrored about the line to its tip. Neighbours share an
        // inner corner: 90 + 36 and 162 - 36 are both 126 degrees.
        const float a = 90.0f + i * 72.0f;
        p.triangle(c, iconPolar(c, 48, a), iconPolar(c, 20, a + 36), white);
        p.triangle(c, iconPolar(c, 48, a), iconPolar(c, 20, a - 36), white);
    }
}

void question(ShapePainter& p) {
    p.arc({64, 80}, 22, -60, 180, 14, 14, white);
    // The stem starts exactly where the arc began, at -60 degrees, so the two strokes join.
    p.segment(iconPolar({64, 80}, 22, -60), {64, 48}, 14, white);
    p.disc({64, 24}, 9, white);
}

void power(ShapePainter& p) {
    // The arc covers 300 degrees and leaves a gap of 60 centred on the top, where the upright bar
    // passes.
    p.arc({64, 58}, 36, 120, 420, 12, 12, white);
    p.segment({64, 66}, {64, 106}, 13, white);
}

void note(ShapePainter& p) {
    p.disc({46, 36}, 16, white);
    p.segment({58, 38}, {58, 100}, 9, white);
    p.triangle({58, 100}, {58, 80}, {86, 86}, white);
}

void musicOnIcon(ShapePainter& p) {
    note(p);
    p.arc({70, 60}, 26, -40, 40, 7, 7, white);
    p.arc({70, 60}, 42, -40, 40, 7, 7, white);
}

void musicOffIcon(ShapePainter& p) {
    note(p);
    p.segment({24, 24}, {104, 104}, 10, eng::Color{0.95f, 0.35f, 0.35f, 1});
}

void touchPadIcon(ShapePainter& p) {
    p.ring({64, 64}, 42, 8, white);
    p.disc({78, 74}, 18, white);
}

void touchPointIcon(ShapePainter& p) {
    p.ring({88, 88}, 16, 7, white);
    p.disc({88, 88}, 6, white);
    p.segment({30, 30}, {70, 70}, 10, white);
    p.triangle({76, 76}, {52, 70}, {70, 52}, white);
}

void eggIcon(ShapePainter& p) {
    // Three discs that shrink upward merge into the egg's outline, from y 18 to 104.
    p.disc({64, 52}, 34, white);
    p.disc({64, 70}, 28, white);
    p.disc({64, 84}, 20, white);
    const eng::Color spot{0.55f, 0.42f, 0.3f, 0.8f};
    p.disc({52, 62}, 6, spot);
    p.disc({74, 50}, 5, spot);
    p.disc({68, 82}, 4, spot);
}

void cross(ShapePainter& p) {
    p.segment({38, 38}, {90, 90}, 14, white);
    p.segment({38, 90}, {90, 38}, 14, white);
}

void heartIcon(ShapePainter& p) {
    p.disc({46, 76}, 22, white);
    p.disc({82, 76}, 22, white);
    p.triangle({26, 68}, {102, 68}, {64, 22}, white);
}

}  // namespace

const MenuIcons& menuIcons() {
    // The entries are matched to the fields of MenuIcons by position, so both lists must keep the
    // same order; a swap would compile and show the wrong icon.
    static const MenuIcons icons{
        drawMenuIcon("Options", gear),
        drawMenuIcon("Remove", bin),
        drawMenuIcon("Credits", star),
        drawMenuIcon("Help", question),
        drawMenuIcon("Quit", power),
        drawMenuIcon("MusicOn", musicOnIcon),
        drawMenuIcon("MusicOff", musicOffIcon),
        drawMenuIcon("TouchPad", touchPadIcon),
        drawMenuIcon("TouchPoint", touchPointIcon),
        drawMenuIcon("Egg", eggIcon),
        drawMenuIcon("Close", cross),
        drawMenuIcon("Heart", heartIcon),
    };
    return icons;
}

}  // namespace content
