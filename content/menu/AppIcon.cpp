#include "content/menu/AppIcon.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "content/controls/ShapePainter.hpp"

namespace content {

namespace {

// The egg's half width at height t (0 bottom, 1 top) of its length: blunt below, pointed above.
float eggHalfWidth(float t) {
    const float phi = glm::pi<float>() * (1 - t);
    return std::sin(phi) * (1.0f - 0.16f * std::cos(phi));
}

}  // namespace

std::unique_ptr<eng::Texture> paintAppIcon(int side) {
    side = std::clamp(side, 16, 1024);
    auto tex = std::make_unique<eng::Texture>(side, side, eng::Color32{255, 255, 255, 0});
    ShapePainter p(*tex);
    const float u = side / 128.0f;  // drawn on a 128 grid
    const glm::vec2 base{64 * u, 10 * u};
    const float length = 108 * u, width = 44 * u;

    // A soft shadow on the ground, then the shell as a stack of discs along its axis.
    p.softDisc({64 * u, 16 * u}, 30 * u, 9 * u, eng::Color{0.05f, 0.06f, 0.1f, 0.35f});
    const eng::Color shell{0.96f, 0.9f, 0.78f, 1};
    const eng::Color shade{0.82f, 0.72f, 0.58f, 1};
    constexpr int steps = 64;
    // The shaded side first, the lit shell over it, so the stack shows no seams.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i <= steps; ++i) {
            const float t = 0.04f + 0.92f * i / steps;
            const float r = width * eggHalfWidth(t);
            const glm::vec2 c = base + glm::vec2(0, length * t * 0.86f + 0.07f * length);
            if (pass == 0)
                p.disc(c + glm::vec2(2.5f * u, -2 * u), r, shade);
            else
                p.disc(c, r * 0.95f, shell);
        }
    // Light from the upper left.
    p.softDisc({50 * u, 78 * u}, 16 * u, 14 * u, eng::Color{1, 1, 0.97f, 0.7f});

    // Speckles from a fixed sequence, inside the shell only.
    uint32_t s = 9731;
    auto next = [&s] {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>((s >> 8) & 0xffff) / 65535.0f;
    };
    const eng::Color spot{0.55f, 0.38f, 0.26f, 0.85f};
    for (int k = 0; k < 34; ++k) {
        const float t = 0.12f + 0.76f * next();
        const float half = width * eggHalfWidth(t) * 0.8f;
        const float x = 64 * u + (next() * 2 - 1) * half;
        const float y = base.y + length * t * 0.86f + 0.07f * length;
        const float r = (1.0f + 2.2f * next()) * u;
        p.disc({x, y}, std::max(r, 0.7f), spot);
    }

    // The crack across the middle, where the creature will come out.
    const float crackY = base.y + length * 0.5f * 0.86f + 0.07f * length;
    const float crackHalf = width * eggHalfWidth(0.5f) * 0.7f;
    const eng::Color crack{0.36f, 0.27f, 0.2f, 1};
    constexpr int teeth = 6;
    glm::vec2 from{64 * u - crackHalf, crackY};
    for (int i = 1; i <= teeth; ++i) {
        const glm::vec2 to{64 * u - crackHalf + 2 * crackHalf * i / teeth,
                           crackY + (i % 2 ? 6 : -2) * u};
        p.segment(from, to, std::max(3.2f * u, 1.2f), crack);
        from = to;
    }
    tex->apply();
    return tex;
}

}  // namespace content
