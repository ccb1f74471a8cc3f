#include "content/controls/AbilityIcons.hpp"

#include <cmath>
#include <functional>
#include <map>

#include <glm/trigonometric.hpp>

#include "content/controls/ShapePainter.hpp"

namespace content {

const eng::Color AbilityIcons::accent{0.25f, 0.62f, 0.98f, 1};
const eng::Color AbilityIcons::face{0.13f, 0.15f, 0.2f, 0.88f};

namespace {

const eng::Color ink{1, 1, 1, 1};

// A sign is drawn in its own space: (-1, -1) to (1, 1) around the face's centre.
struct Glyph {
    ShapePainter& paint;
    glm::vec2 centre;
    float unit;  // pixels per sign unit

    // Positions are scaled and shifted, widths and radii only scaled (px). y grows upwards, and
    // arc angles are in degrees, counter-clockwise from the right.
    glm::vec2 at(float x, float y) const { return centre + unit * glm::vec2(x, y); }
    float px(float w) const { return unit * w; }
    void line(float x0, float y0, float x1, float y1, float w, eng::Color c = ink) {
        paint.segment(at(x0, y0), at(x1, y1), px(w), c);
    }
    void arc(float cx, float cy, float r, float from, float to, float w0, float w1,
             eng::Color c = ink) {
        paint.arc(at(cx, cy), px(r), from, to, px(w0), px(w1), c);
    }
    void tri(float ax, float ay, float bx, float by, float cx, float cy, eng::Color c = ink) {
        paint.triangle(at(ax, ay), at(bx, by), at(cx, cy), c);
    }
    void dot(float x, float y, float r, eng::Color c = ink) { paint.disc(at(x, y), px(r), c); }
};

void running(Glyph& g) {
    // Speed lines trailing a chevron.
    g.line(-0.9f, 0.38f, -0.25f, 0.38f, 0.15f);
    g.line(-1.0f, 0.0f, -0.05f, 0.0f, 0.15f);
    g.line(-0.9f, -0.38f, -0.25f, -0.38f, 0.15f);
    g.line(0.2f, 0.55f, 0.72f, 0.0f, 0.2f);
    g.line(0.72f, 0.0f, 0.2f, -0.55f, 0.2f);
}

void jumping(Glyph& g) {
    // A leap over the ground: an arc ending in an arrow head.
    g.line(-0.95f, -0.72f, 0.95f, -0.72f, 0.12f);
    // Runs from 180 down to 28 degrees, over the top. It starts at (-0.72, -0.55), where the dot
    // goes, and ends near (0.64, -0.21), the point the arrow head is built round.
    g.arc(0.0f, -0.55f, 0.72f, 180, 28, 0.16f, 0.16f);
    const float a = glm::radians(28.0f);
    const float tx = 0.72f * std::cos(a), ty = -0.55f + 0.72f * std::sin(a);
    g.tri(tx + 0.26f, ty - 0.34f, tx - 0.24f, ty - 0.06f, tx + 0.18f, ty + 0.14f);
    g.dot(-0.72f, -0.55f, 0.1f);
}

void wing(Glyph& g) {
    // Feathers curving back from the wing's front edge, pointed at their ends, the top one
    // the longest.
    const float lengths[] = {1.75f, 1.45f, 1.15f, 0.85f};
    constexpr float bend = 1.6f;  // radius of the feathers' curve
    for (int i = 0; i < 4; ++i) {
        const float x = -0.78f, y = 0.5f - 0.36f * i;
        // Arc length over radius gives the angle in radians: the top feather's 1.75 / 1.6 is about
        // 63 degrees, the lowest one's 0.85 / 1.6 about 30. Centring the arc one radius below y
        // makes its 90 degree point fall on the front edge at (x, y).
        const float sweep = glm::degrees(lengths[i] / bend);
        g.arc(x, y - bend, bend, 90, 90 - sweep, 0.28f, 0.05f);
    }
    g.line(-0.78f, 0.5f, -0.78f, -0.58f, 0.28f);
}

void digging(Glyph& g) {
    // A shovel: grip, handle and a pointed blade.
    g.line(-0.95f, 0.55f, -0.55f, 0.95f, 0.16f);
    g.line(-0.75f, 0.75f, 0.1f, -0.1f, 0.16f);
    g.dot(0.32f, -0.32f, 0.36f);
    g.tri(0.04f, -0.5f, 0.5f, -0.04f, 0.86f, -0.86f);
}

void camouflage(Glyph& g) {
    // An eye struck through: the creature is not seen.
    g.arc(0, -0.85f, 1.2f, 45, 135, 0.13f, 0.13f);
    g.arc(0, 0.85f, 1.2f, 225, 315, 0.13f, 0.13f);
    g.dot(0, 0, 0.26f);
    // The wide stroke in the face's colour must come first: it cuts a gap of 0.1 on either side of
    // the white one, which would otherwise merge with the eye.
    g.line(-0.78f, -0.78f, 0.78f, 0.78f, 0.34f, AbilityIcons::face);
    g.line(-0.72f, -0.72f, 0.72f, 0.72f, 0.14f);
}

void claw(Glyph& g) {
    // Three hooked claws, thick at the root and pointed at the tip.
    for (int i = 0; i < 3; ++i) {
        const float x = -0.55f + 0.55f * i;
        // The width falls from 0.3 to 0 along the arc, which makes the point. The centre lies 0.55
        // left of x, so each claw bulges to the right.
        g.arc(x - 0.55f, -0.1f, 0.62f, 70, -40, 0.3f, 0.0f);
    }
}

void shooting(Glyph& g) {
    // Spikes in flight: long points with short trails.
    const float ys[] = {0.5f, 0.0f, -0.5f};
    const float xs[] = {0.05f, 0.3f, 0.05f};
    for (int i = 0; i < 3; ++i) {
        const float y = ys[i], x = xs[i];
        g.tri(x - 0.5f, y + 0.15f, x - 0.5f, y - 0.15f, x + 0.6f, y);
        g.line(x - 0.95f, y, x - 0.7f, y, 0.1f);
    }
}

void cobweb(Glyph& g) {
    // Spokes and the threads between them.
    constexpr int spokes = 8;
    const float radii[] = {0.3f, 0.6f, 0.92f};
    auto point = [](int i, float r) {
        // The half step of 22.5 degrees keeps the spokes off the axes.
        const float a = glm::radians(22.5f + 45.0f * i);
        return glm::vec2(r * std::cos(a), r * std::sin(a));
    };
    for (int i = 0; i < spokes; ++i) {
        const glm::vec2 p = point(i, 0.98f);
        g.line(0, 0, p.x, p.y, 0.08f);
    }
    for (float r : radii)
        for (int i = 0; i < spokes; ++i) {
            // Threads are straight lines between neighbouring spokes. For i = 7 the next point is
            // at 382.5 degrees, the same place as spoke 0, so the ring closes without wrapping the
            // index.
            const glm::vec2 a = point(i, r), b = point(i + 1, r);
            g.line(a.x, a.y, b.x, b.y, 0.07f);
        }
}

void airBomb(Glyph& g) {
    // A burst: rays of two lengths round a core.
    for (int i = 0; i < 12; ++i) {
        const float a = glm::radians(30.0f * i);
        const float r = i % 2 ? 0.62f : 0.98f;
        const glm::vec2 d(std::cos(a), std::sin(a)), n(-d.y, d.x);
        // Each ray's base corners lie about 0.33 from the centre, so the core of 0.36, drawn last,
        // hides them.
        const glm::vec2 base = 0.3f * d, tip = r * d;
        g.tri(base.x + 0.13f * n.x, base.y + 0.13f * n.y, base.x - 0.13f * n.x,
              base.y - 0.13f * n.y, tip.x, tip.y);
    }
    g.dot(0, 0, 0.36f);
}

void sonar(Glyph& g) {
    // Rings going out from a source.
    g.dot(-0.6f, -0.6f, 0.17f);
    for (float r : {0.55f, 0.95f, 1.35f})
        g.arc(-0.6f, -0.6f, r, 8, 82, 0.13f, 0.13f);
}

using Draw = void (*)(Glyph&);

// The keys must match names() letter for letter: a name not found here gets a button without a
// sign.
const std::map<std::string_view, Draw>& glyphs() {
    static const std::map<std::string_view, Draw> map{
        {"Running", running},   {"Jumping", jumping},       {"Wing", wing},
        {"Digging", digging},   {"Camouflage", camouflage}, {"Claw", claw},
        {"Shooting", shooting}, {"Cobweb", cobweb},         {"AirBomb", airBomb},
        {"Sonar", sonar},
    };
    return map;
}

eng::SpritePtr buttonSprite(std::string_view name) {
    constexpr int s = AbilityIcons::side;
    auto texture = std::make_shared<eng::Texture>(s, s, eng::Color32{255, 255, 255, 0});
    texture->wrapMode = eng::TextureWrapMode::Clamp;
    texture->name = "Button " + std::string(name);
    // A stage shows the buttons of the player's abilities only: the others are never painted.
    texture->paintLater([name = std::string(name)](eng::Texture& t) {
        ShapePainter paint(t);
        const glm::vec2 centre(s * 0.5f, AbilityIcons::faceCentreY);
        const float r = AbilityIcons::faceRadius;
        paint.softDisc(centre - glm::vec2(0, 9), r + 2, 14, {0, 0, 0, 0.4f});
        paint.disc(centre, r, AbilityIcons::face);
        paint.ring(centre, r - 4, 6, AbilityIcons::accent);
        if (auto it = glyphs().find(name); it != glyphs().end()) {
            Glyph g{paint, centre, r * 0.56f};
            it->second(g);
        }
    });
    texture->apply();
    return eng::makeSprite(std::move(texture), 100, std::string(name));
}

}  // namespace

const std::vector<std::string_view>& AbilityIcons::names() {
    static const std::vector<std::string_view> list{"Running",    "Jumping", "Wing",     "Digging",
                                                    "Camouflage", "Claw",    "Shooting", "Cobweb",
                                                    "AirBomb",    "Sonar"};
    return list;
}

// Follows the order of names(). The caller gets its own vector, but the sprites in it are the
// shared ones.
std::vector<eng::SpritePtr> AbilityIcons::buttonSprites() {
    // Painted once per process: every stage start shares them (they are never changed).
    static const std::vector<eng::SpritePtr> sprites = [] {
        std::vector<eng::SpritePtr> out;
        for (std::string_view name : names())
            out.push_back(buttonSprite(name));
        return out;
    }();
    return sprites;
}

// Uses the same 0.56 scale as the buttons, so a sign keeps its proportion to the face. An unknown
// name paints nothing.
bool AbilityIcons::paintSign(ShapePainter& paint, glm::vec2 centre, float radius,
                             std::string_view name) {
    const auto it = glyphs().find(name);
    if (it == glyphs().end()) return false;
    Glyph g{paint, centre, radius * 0.56f};
    it->second(g);
    return true;
}

eng::SpritePtr AbilityIcons::plainButtonSprite() {
    static const eng::SpritePtr sprite = buttonSprite("");
    return sprite;
}

}  // namespace content
