/*
 * Paints the editor's round pictures into textures and hands them out as sprites. paintIcon lays
 * down shadow, face and ring, then the sign: a function from partSigns draws it through PartSign,
 * and a key without one there goes to AbilityIcons. Entry and EmptySlot paint a picture once and
 * share it afterwards, SlotSprites builds renamed copies of Entry's pictures, and PatternPreview
 * paints a new texture on each call because its colours change.
 */
#include "content/editor/EditorIcons.hpp"

#include <cmath>
#include <functional>
#include <map>
#include <string_view>

#include <glm/trigonometric.hpp>

#include "content/controls/AbilityIcons.hpp"
#include "content/controls/ShapePainter.hpp"
#include "content/creature/SkinPatterns.hpp"
#include "editor/EditorImprovement.hpp"

namespace content {

namespace {

const eng::Color iconInk{1, 1, 1, 1};
const eng::Color iconDark{0.1f, 0.1f, 0.16f, 1};

// A sign in its own space: (-1, -1) to (1, 1) around the face's centre.
struct PartSign {
    ShapePainter& paint;
    glm::vec2 centre;
    float unit;

    // Maps sign space to texture pixels, with y up. paintIcon passes centre (80, 84) and unit 160
    // * 0.42 * 0.6 = 40.32, so the hip of normalLeg at (0.55, 0.6) lands near pixel (102, 108).
    glm::vec2 at(float x, float y) const { return centre + unit * glm::vec2(x, y); }
    void line(float x0, float y0, float x1, float y1, float w, eng::Color c = iconInk) {
        paint.segment(at(x0, y0), at(x1, y1), unit * w, c);
    }
    void arc(float cx, float cy, float r, float from, float to, float w0, float w1,
             eng::Color c = iconInk) {
        paint.arc(at(cx, cy), unit * r, from, to, unit * w0, unit * w1, c);
    }
    void dot(float x, float y, float r, eng::Color c = iconInk) {
        paint.disc(at(x, y), unit * r, c);
    }
    void tri(float ax, float ay, float bx, float by, float cx, float cy, eng::Color c = iconInk) {
        paint.triangle(at(ax, ay), at(bx, by), at(cx, cy), c);
    }
};

void normalLeg(PartSign& g) {
    // Hip, one bend, and a foot on the ground.
    g.dot(0.55f, 0.6f, 0.22f);
    g.line(0.55f, 0.6f, -0.25f, 0.15f, 0.26f);
    g.line(-0.25f, 0.15f, -0.1f, -0.7f, 0.2f);
    g.line(-0.1f, -0.7f, -0.6f, -0.75f, 0.16f);
}

void spiderLeg(PartSign& g) {
    // A thin leg arching high and far, with a thread hanging from its tip.
    g.dot(0.7f, -0.1f, 0.17f);
    g.line(0.7f, -0.1f, 0.2f, 0.75f, 0.12f);
    g.line(0.2f, 0.75f, -0.45f, 0.35f, 0.1f);
    g.line(-0.45f, 0.35f, -0.75f, -0.55f, 0.08f);
    g.line(-0.75f, -0.55f, -0.75f, -0.9f, 0.03f);
    g.dot(-0.75f, -0.9f, 0.06f);
}

void swimmingLeg(PartSign& g) {
    // A flipper over two waves.
    g.line(0.6f, 0.7f, 0.0f, 0.15f, 0.2f);
    g.tri(0.05f, 0.3f, -0.75f, 0.2f, -0.2f, -0.35f);
    // Each wave is three dips: 225 to 315 degrees is the bottom quarter of a circle, so with its
    // centre at y + 0.2 and radius 0.28 a dip starts and ends near y and reaches down to y - 0.08.
    for (float y : {-0.45f, -0.8f})
        for (int k = 0; k < 3; ++k)
            g.arc(-0.6f + 0.55f * k, y + 0.2f, 0.28f, 225, 315, 0.08f, 0.08f);
}

void hand(PartSign& g) {
    // An arm ending in a palm with three fingers.
    g.line(0.75f, -0.7f, 0.05f, -0.05f, 0.24f);
    g.dot(0.0f, 0.0f, 0.3f);
    g.line(0.0f, 0.0f, -0.2f, 0.75f, 0.14f);
    g.line(0.0f, 0.0f, -0.6f, 0.5f, 0.14f);
    g.line(0.0f, 0.0f, -0.72f, 0.05f, 0.14f);
}

void tail(PartSign& g) {
    // A tail curling from thick to a point.
    g.arc(0.1f, 0.0f, 0.62f, 110, -140, 0.34f, 0.04f);
    // The arc starts at 110 degrees, at about (-0.11, 0.58), and this disc of radius 0.17, half
    // the starting width of 0.34, rounds off the thick end.
    g.dot(-0.12f, 0.58f, 0.17f);
}

// Sizes and offsets are multiples of r, so both callers get the same eye at another scale. The
// order matters: iris, pupil and highlight each cover part of what was painted before them.
void roundEye(PartSign& g, float r, eng::Color iris) {
    g.dot(0, 0, r, iconInk);
    g.dot(0.08f * r, -0.05f * r, r * 0.58f, iris);
    g.dot(0.08f * r, -0.05f * r, r * 0.3f, iconDark);
    g.dot(-0.22f * r, 0.28f * r, r * 0.13f, iconInk);
}

void eye(PartSign& g) {
    roundEye(g, 0.72f, {0.27f, 0.51f, 0.9f, 1});
}

void smallEye(PartSign& g) {
    roundEye(g, 0.45f, {0.4f, 0.7f, 0.3f, 1});
}

void flyEye(PartSign& g) {
    // Many small facets in a dome.
    g.dot(0, 0, 0.8f, {0.55f, 0.12f, 0.15f, 1});
    for (int ring = 0; ring < 3; ++ring) {
        // Ring 0 needs its own count, since 6 * 0 would leave the middle empty. The rings hold 1,
        // 6 and 12 facets, and the outermost reach 0.52 + 0.1 = 0.62, inside the dome's 0.8.
        const int n = ring == 0 ? 1 : 6 * ring;
        for (int k = 0; k < n; ++k) {
            const float a = glm::radians(360.0f * k / n + 15.0f * ring);
            const float r = 0.26f * ring;
            g.dot(r * std::cos(a), r * std::sin(a), 0.1f, {0.92f, 0.35f, 0.3f, 1});
        }
    }
}

void snakeEye(PartSign& g) {
    // A golden eye with a slit pupil.
    g.dot(0, 0, 0.72f, {0.95f, 0.78f, 0.2f, 1});
    g.line(0, 0.5f, 0, -0.5f, 0.18f, iconDark);
    g.dot(-0.25f, 0.3f, 0.1f, iconInk);
}

void spiderEye(PartSign& g) {
    // Four black eyes in two rows.
    for (auto [x, y, r] : {std::tuple{-0.3f, 0.28f, 0.3f}, std::tuple{0.3f, 0.28f, 0.3f},
                           std::tuple{-0.62f, -0.3f, 0.2f}, std::tuple{0.62f, -0.3f, 0.2f}}) {
        g.dot(x, y, r, iconDark);
        g.dot(x - r * 0.3f, y + r * 0.3f, r * 0.25f, iconInk);
    }
}

void antidote(PartSign& g) {
    // A flask with a cross on it.
    g.line(-0.18f, 0.8f, 0.18f, 0.8f, 0.14f);
    g.line(0, 0.75f, 0, 0.3f, 0.3f);
    g.dot(0, -0.25f, 0.62f);
    g.line(-0.3f, -0.25f, 0.3f, -0.25f, 0.16f, {0.2f, 0.7f, 0.4f, 1});
    g.line(0, -0.55f, 0, 0.05f, 0.16f, {0.2f, 0.7f, 0.4f, 1});
}

using DrawSign = std::function<void(PartSign&)>;

// Signs by catalogue key. A key left out here, such as Running or Claw, gets its sign from
// AbilityIcons::paintSign. The views point at string literals, so they stay valid as long as the
// map.
const std::map<std::string_view, DrawSign>& partSigns() {
    static const std::map<std::string_view, DrawSign> map{
        {"Normal", normalLeg},
        {"Spider", spiderLeg},
        {"Swimming", swimmingLeg},
        {"Hand", hand},
        {"Tail", tail},
        {"Eye", eye},
        {"Small Eye", smallEye},
        {"Fly Eye", flyEye},
        {"Snake Eye", snakeEye},
        {"Spider Eye", spiderEye},
        {"Antidote", antidote},
    };
    return map;
}

eng::SpritePtr paintIcon(const std::string& key, const std::string& name) {
    constexpr int s = EditorIcons::side;
    auto texture = std::make_shared<eng::Texture>(s, s, eng::Color32{255, 255, 255, 0});
    texture->wrapMode = eng::TextureWrapMode::Clamp;
    texture->name = "Icon " + name;
    ShapePainter paint(*texture);
    // The face is centred 4 pixels above the middle, at (80, 84) with radius 67.2, so it spans y
    // 16.8 to 151.2 and leaves room underneath for the shadow, centred 6 pixels lower.
    const glm::vec2 centre(s * 0.5f, s * 0.5f + 4);
    const float r = s * 0.42f;
    const eng::Color face =
        key.empty() ? eng::Color{0.22f, 0.25f, 0.32f, 1} : EditorIcons::KindColor(key);
    paint.softDisc(centre - glm::vec2(0, 6), r + 2, 10, {0, 0, 0, 0.35f});
    paint.disc(centre, r, face);
    paint.ring(centre, r - 3, 5, {1, 1, 1, key.empty() ? 0.25f : 0.55f});
    if (!key.empty()) {
        if (auto it = partSigns().find(key); it != partSigns().end()) {
            PartSign g{paint, centre, r * 0.6f};
            it->second(g);
        } else {
            AbilityIcons::paintSign(paint, centre, r, key);
        }
    }
    texture->apply();
    return eng::makeSprite(std::move(texture), 100, name);
}

}  // namespace

eng::Color EditorIcons::KindColor(const std::string& key) {
    static const std::map<std::string_view, eng::Color> kinds{
        {"Normal", {0.3f, 0.66f, 0.42f, 1}},      {"Running", {0.3f, 0.66f, 0.42f, 1}},
        {"Jumping", {0.3f, 0.66f, 0.42f, 1}},     {"Digging", {0.3f, 0.66f, 0.42f, 1}},
        {"Swimming", {0.3f, 0.66f, 0.42f, 1}},    {"Spider", {0.3f, 0.66f, 0.42f, 1}},
        {"Hand", {0.9f, 0.55f, 0.25f, 1}},        {"Tail", {0.9f, 0.55f, 0.25f, 1}},
        {"Claw", {0.9f, 0.55f, 0.25f, 1}},        {"Shooting", {0.9f, 0.55f, 0.25f, 1}},
        {"Eye", {0.28f, 0.55f, 0.88f, 1}},        {"Small Eye", {0.28f, 0.55f, 0.88f, 1}},
        {"Fly Eye", {0.28f, 0.55f, 0.88f, 1}},    {"Snake Eye", {0.28f, 0.55f, 0.88f, 1}},
        {"Spider Eye", {0.28f, 0.55f, 0.88f, 1}},
    };
    const auto it = kinds.find(key);
    // Abilities are not listed above, so they and unknown keys share this violet.
    return it != kinds.end() ? it->second : eng::Color{0.55f, 0.4f, 0.85f, 1};
}

eng::SpritePtr EditorIcons::Entry(const std::string& key) {
    static std::map<std::string, eng::SpritePtr> cache;
    // operator[] adds a null pointer for a new key, and the reference writes the painted sprite
    // straight into the cache. Later callers get the same sprite, so changing it would change it
    // for all of them.
    eng::SpritePtr& s = cache[key];
    if (!s) s = paintIcon(key, key);
    return s;
}

std::vector<eng::SpritePtr> EditorIcons::SlotSprites() {
    // Built on the first call, in the order of Keys(); entries without a sprite name are passed
    // over, so positions here need not match positions in Keys().
    static const std::vector<eng::SpritePtr> sprites = [] {
        std::vector<eng::SpritePtr> out;
        const EditorImprovement::Catalogue catalogue = EditorImprovement::Get();
        for (const std::string& key : EditorImprovement::Keys()) {
            const EditorImprovement::InfoPtr info = EditorImprovement::Find(catalogue, key);
            if (!info || info->spriteName.empty()) continue;
            // Entry's sprite is shared and carries the key as its name, so a copy is renamed
            // instead.
            auto sprite = std::make_shared<eng::Sprite>(*Entry(key));
            sprite->name = info->spriteName;
            out.push_back(std::move(sprite));
        }
        return out;
    }();
    return sprites;
}

eng::SpritePtr EditorIcons::PatternPreview(int pattern, const SkinPaint::Colors& colors) {
    constexpr int s = 128;
    auto tex = std::make_shared<eng::Texture>(s, s);
    if (pattern >= 0 && pattern < skinPatternCount) {
        const eng::Texture& from = skinPattern(pattern);
        // Nearest sampling: with 512 source pixels for 128, x = 10 reads column 10 * 512 / 128 =
        // 40. Multiplying first matters, since x / s is 0 in integer division for every x here.
        for (int y = 0; y < s; ++y)
            for (int x = 0; x < s; ++x)
                tex->setPixel(
                    x, y,
                    SkinPaint::RecolorPixel(
                        from.getPixel(x * from.width() / s, y * from.height() / s), colors));
    }
    tex->apply();
    return eng::makeSprite(std::move(tex));
}

eng::SpritePtr EditorIcons::EmptySlot() {
    static const eng::SpritePtr s = paintIcon("", "Empty");
    return s;
}

}  // namespace content
