/*
 * Draws smooth-edged shapes into a texture on the CPU. Each shape hands fill() a bounding box and
 * a signed distance function, and fill() turns the distance at every pixel of the box into a
 * coverage and blends the colour by it. Shapes therefore stack in the order they are called, later
 * ones on top. paintedSprite() wraps this up: it makes a clear texture, lets the callback paint
 * it, applies it and returns the sprite.
 */
#include "content/controls/ShapePainter.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace content {
namespace {

// Projects p on the line and clamps to the ends: from (0,0) to (10,0), p (13,4) gives t = 1 and
// distance 5. A segment of no length counts as the point a, which avoids dividing by zero.
float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

float cross2(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

// The edge is centred on distance 0, where coverage is one half; it is full at -edge/2 and none
// from edge/2 on. edge must be above zero, as it divides the distance.
void ShapePainter::fill(glm::vec2 lo, glm::vec2 hi, float edge, eng::Color color,
                        const std::function<float(glm::vec2)>& distance) {
    // Clipped to the texture, so a shape wholly outside gives an empty range and paints nothing.
    const int x0 = std::max(0, static_cast<int>(std::floor(lo.x - edge)));
    const int y0 = std::max(0, static_cast<int>(std::floor(lo.y - edge)));
    const int x1 = std::min(texture_.width() - 1, static_cast<int>(std::ceil(hi.x + edge)));
    const int y1 = std::min(texture_.height() - 1, static_cast<int>(std::ceil(hi.y + edge)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float d = distance({x + 0.5f, y + 0.5f});
            const float coverage = std::clamp(0.5f - d / edge, 0.0f, 1.0f);
            if (coverage <= 0) continue;
            const eng::Color32 under = texture_.getPixel(x, y);
            const float a = color.a * coverage;
            const float ua = under.a / 255.0f;
            // Straight alpha, not premultiplied: the mix is weighted by both alphas and divided by
            // the result. Half over half gives alpha 0.75, with the new colour counting two
            // thirds. A clear pixel underneath adds none of its own colour.
            const float outA = a + ua * (1 - a);
            auto mix = [&](float c, uint8_t u) {
                return outA > 0 ? (c * a + u / 255.0f * ua * (1 - a)) / outA : 0.0f;
            };
            auto byte = [](float v) {
                return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
            };
            texture_.setPixel(x, y,
                              {byte(mix(color.r, under.r)), byte(mix(color.g, under.g)),
                               byte(mix(color.b, under.b)), byte(outA)});
        }
}

void ShapePainter::disc(glm::vec2 c, float r, eng::Color color) {
    fill(c - r, c + r, 1, color, [c, r](glm::vec2 p) { return glm::length(p - c) - r; });
}

// The blur straddles r: radius 58 with blur 10 is solid up to 53 and gone at 63.
void ShapePainter::softDisc(glm::vec2 c, float r, float blur, eng::Color color) {
    const float edge = std::max(1.0f, blur);
    fill(c - r, c + r, edge, color, [c, r](glm::vec2 p) { return glm::length(p - c) - r; });
}

// r is the middle of the band: radius 110 and width 6 cover 107 to 113.
void ShapePainter::ring(glm::vec2 c, float r, float width, eng::Color color) {
    const float half = width * 0.5f;
    fill(c - r - half, c + r + half, 1, color,
         [c, r, half](glm::vec2 p) { return std::abs(glm::length(p - c) - r) - half; });
}

void ShapePainter::segment(glm::vec2 a, glm::vec2 b, float width, eng::Color color) {
    const float half = width * 0.5f;
    fill(glm::min(a, b) - half, glm::max(a, b) + half, 1, color,
         [a, b, half](glm::vec2 p) { return segmentDistance(p, a, b) - half; });
}

void ShapePainter::arc(glm::vec2 c, float r, float fromDegrees, float toDegrees, float widthFrom,
                       float widthTo, eng::Color color) {
    // Short strokes between points of the arc, each as wide as the arc is there. Together they
    // are drawn as one shape, so the overlaps do not darken.
    const float span = toDegrees - fromDegrees;
    // About one stroke per 4 degrees, so 90 degrees take 22; short arcs still get 4.
    const int steps = std::max(4, static_cast<int>(std::abs(span) / 4));
    auto point = [&](int i) {
        const float a = glm::radians(fromDegrees + span * i / steps);
        return c + r * glm::vec2(std::cos(a), std::sin(a));
    };
    struct Stroke {
        glm::vec2 a, b, mid;
        float half;
        float reach2;  // beyond this squared distance from mid the stroke covers nothing
    };
    std::vector<Stroke> strokes(static_cast<size_t>(steps));
    for (int i = 0; i < steps; ++i) {
        Stroke& s = strokes[static_cast<size_t>(i)];
        s.a = point(i);
        s.b = point(i + 1);
        s.mid = (s.a + s.b) * 0.5f;
        const float t = (i + 0.5f) / steps;
        s.half = (widthFrom + (widthTo - widthFrom) * t) * 0.5f;
        // fill() leaves a pixel alone at a distance of half a pixel or more (its edge is 1).
        const float reach = glm::length(s.b - s.a) * 0.5f + s.half + 0.5f + 1e-3f;
        // No point within half a pixel of the stroke's outline lies farther from mid than reach,
        // so the skip below cannot alter the picture; the small extra absorbs rounding.
        s.reach2 = reach * reach;
    }
    const float maxHalf = std::max(widthFrom, widthTo) * 0.5f;
    fill(c - r - maxHalf, c + r + maxHalf, 1, color, [&](glm::vec2 p) {
        float best = 1e9f;
        for (const Stroke& s : strokes) {
            const glm::vec2 off = p - s.mid;
            if (glm::dot(off, off) > s.reach2) continue;  // too far to change the coverage
            // The smallest distance joins the strokes into one shape, so each pixel is blended
            // once.
            best = std::min(best, segmentDistance(p, s.a, s.b) - s.half);
        }
        return best;
    });
}

void ShapePainter::triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, eng::Color color) {
    // Makes the corners run counter-clockwise, which the inside test below relies on; callers may
    // pass them in either order.
    if (cross2(b - a, c - a) < 0) std::swap(b, c);
    fill(glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c)), 1, color, [=](glm::vec2 p) {
        // Outside: the distance to the nearest edge; inside: minus the distance to it.
        const float d = std::min(
            {segmentDistance(p, a, b), segmentDistance(p, b, c), segmentDistance(p, c, a)});
        const bool inside =
            cross2(b - a, p - a) >= 0 && cross2(c - b, p - b) >= 0 && cross2(a - c, p - c) >= 0;
        return inside ? -d : d;
    });
}

eng::SpritePtr paintedSprite(int side, std::string name,
                             const std::function<void(ShapePainter&, glm::vec2 centre)>& draw) {
    auto texture = std::make_shared<eng::Texture>(side, side, eng::Color32{255, 255, 255, 0});
    texture->wrapMode = eng::TextureWrapMode::Clamp;
    // The painter only refers to the texture, so draw must not keep it for later use.
    ShapePainter paint(*texture);
    draw(paint, glm::vec2(static_cast<float>(side) * 0.5f));
    texture->apply();
    return eng::makeSprite(std::move(texture), 100, std::move(name));
}

}  // namespace content
