#include "content/creature/SkinPatterns.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace content {

namespace {

constexpr float kPi = 3.14159265358979f;

// A soft step from 0 to 1 around edge, so pattern borders are not jagged when sampled.
float soft(float x, float edge, float width) {
    const float t = std::clamp((x - edge) / width + 0.5f, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Distance around the body, which wraps at u = 0 / 1.
float aroundDistance(float a, float b) {
    const float d = std::abs(a - b);
    return std::min(d, 1 - d);
}

eng::TexturePtr paint(const char* name, const std::function<float(float u, float v)>& red) {
    auto t = std::make_shared<eng::Texture>(skinSide, skinSide);
    t->name = name;
    std::vector<eng::Color32> px(static_cast<size_t>(skinSide) * skinSide);
    for (int y = 0; y < skinSide; ++y)
        for (int x = 0; x < skinSide; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / skinSide;
            const float v = (static_cast<float>(y) + 0.5f) / skinSide;
            const auto r = static_cast<uint8_t>(std::clamp(red(u, v), 0.0f, 1.0f) * 255.0f + 0.5f);
            px[static_cast<size_t>(y) * skinSide + x] = {r, r, r, 255};
        }
    t->setPixels32(px);
    return t;
}

// Repeatable spot centres, so every run paints the same skin.
struct Spot {
    float u, v, r;
};
std::vector<Spot> spots(uint32_t seed, int count, float rMin, float rMax) {
    std::vector<Spot> out;
    uint32_t s = seed;
    auto next = [&s] {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < count; ++i) {
        const float u = next(), v = next();
        out.push_back({u, v, rMin + (rMax - rMin) * next()});
    }
    return out;
}

float spotted(const std::vector<Spot>& list, float u, float v) {
    float colour1 = 0;
    for (const Spot& s : list) {
        // u spans the body's girth, about half its length: spots stay round on the body.
        const float du = aroundDistance(u, s.u) * 0.6f, dv = v - s.v;
        colour1 = std::max(colour1, 1 - soft(std::sqrt(du * du + dv * dv), s.r, 0.012f));
    }
    return 1 - colour1;
}

eng::TexturePtr paintPattern(int index) {
    switch (index) {
        case 1:
            return paint("Stripes", [](float u, float v) {
                // Bands across the body, thinning toward the belly.
                const float band = 0.5f + 0.5f * std::sin(v * 2 * kPi * 7.0f);
                const float belly = aroundDistance(u, 0.5f);  // 0 under the belly, 0.5 on the back
                return 1 - soft(band, 0.45f + 0.8f * (0.5f - belly), 0.06f);
            });
        case 2: {
            const std::vector<Spot> dots = spots(7, 70, 0.025f, 0.06f);
            return paint("Spots", [dots](float u, float v) { return spotted(dots, u, v); });
        }
        case 3:
            return paint("Belly", [](float u, float) {
                const float fromBack = aroundDistance(u, 0.0f) * 2;  // 0 back, 1 belly
                return 1 - soft(fromBack, 0.6f, 0.3f);
            });
        case 4: {
            const std::vector<Spot> fringe = spots(19, 40, 0.015f, 0.03f);
            return paint("Back stripe", [fringe](float u, float v) {
                const float fromBack = aroundDistance(u, 0.0f);
                const float stripe = 1 - soft(fromBack, 0.06f, 0.02f);
                const float near = fromBack < 0.2f ? 1 - spotted(fringe, u, v) : 0.0f;
                return 1 - std::max(stripe, near);
            });
        }
        default:
            return paint("Plain", [](float, float) { return 1.0f; });
    }
}

// Each pattern is painted the first time something wears it: most runs use one or two.
std::vector<eng::TexturePtr>& painted() {
    static std::vector<eng::TexturePtr> patterns(skinPatternCount);
    return patterns;
}

}  // namespace

const eng::Texture& skinPattern(int index) {
    if (index < 0 || index >= skinPatternCount) index = 0;
    eng::TexturePtr& p = painted()[static_cast<size_t>(index)];
    if (!p) p = paintPattern(index);
    return *p;
}

const std::vector<eng::TexturePtr>& skinPatterns() {
    for (int i = 0; i < skinPatternCount; ++i)
        skinPattern(i);
    return painted();
}

}  // namespace content
