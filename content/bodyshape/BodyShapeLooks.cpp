/*
 * Makes the pictures and the stand of the body shape screen in code, without image files. Textures
 * are computed pixel by pixel or drawn with ShapePainter, and share a few helpers for soft steps,
 * rounding and colour mixing. The icons and slider tracks are kept in function statics and shared
 * by later callers, while the skin and the stand are built anew at each call. Each texture is
 * applied after its last pixel is written.
 */
#include "content/bodyshape/BodyShapeLooks.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "content/controls/ShapePainter.hpp"
#include "content/lands/LowPolyMesh.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"

namespace content {

namespace {

// Eases from 0 to 1 with a flat slope at both ends, so blends show no hard line: 0.25 gives about
// 0.16, and 0.5 gives 0.5. Input outside the range is clamped, which lets callers pass unbounded
// ratios.
float smooth01(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}

uint8_t channel(float v) {
    // Clamping comes before the cast, since a float outside the byte's range has no defined
    // conversion. The added half rounds to nearest, and 255.5 still becomes 255.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

eng::Color32 mix(eng::Color32 a, eng::Color32 b, float t) {
    return {channel(a.r + (b.r - a.r) * t), channel(a.g + (b.g - a.g) * t),
            channel(a.b + (b.b - a.b) * t), 255};
}

// A radial pool of light on the floor, its colour going out to the backdrop's at the edge.
eng::TexturePtr floorTexture() {
    constexpr int side = 256;
    auto tex = std::make_shared<eng::Texture>(side, side);
    tex->wrapMode = eng::TextureWrapMode::Clamp;
    const eng::Color32 edge = eng::toColor32(backdropColor);
    const eng::Color32 centre{74, 104, 116, 255};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float dx = (x + 0.5f) / side - 0.5f, dy = (y + 0.5f) / side - 0.5f;
            // Reaches 1 at the middle of each side and about 1.41 in the corners, where smooth01
            // clamps it, so the corners have the plain edge colour.
            const float r = std::sqrt(dx * dx + dy * dy) * 2;
            tex->setPixel(x, y, mix(centre, edge, smooth01(r)));
        }
    tex->apply();
    return tex;
}

// Dark in the middle, clear at the edge: a soft shadow.
eng::TexturePtr shadowTexture() {
    constexpr int side = 128;
    auto tex = std::make_shared<eng::Texture>(side, side);
    tex->wrapMode = eng::TextureWrapMode::Clamp;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float dx = (x + 0.5f) / side - 0.5f, dy = (y + 0.5f) / side - 0.5f;
            const float r = std::sqrt(dx * dx + dy * dy) * 2;
            tex->setPixel(x, y, {20, 30, 40, channel(150 * (1 - smooth01(r)))});
        }
    tex->apply();
    return tex;
}

eng::SpritePtr painted(int side, const std::function<void(ShapePainter&)>& paint) {
    // The clear background is white rather than black, so filtering at a shape's border does not
    // pull in a dark rim.
    auto tex = std::make_shared<eng::Texture>(side, side, eng::Color32{255, 255, 255, 0});
    tex->wrapMode = eng::TextureWrapMode::Clamp;
    ShapePainter p(*tex);
    paint(p);
    tex->apply();
    return eng::makeSprite(tex);
}

}  // namespace

// Each call paints 512 × 512 pixels and tests each against 18 spots, about 4.7 million distances,
// so a caller should keep the result.
eng::TexturePtr beginningSkin() {
    constexpr int side = 512;
    auto tex = std::make_shared<eng::Texture>(side, side);
    tex->name = "BeginningSkin";
    const eng::Color32 back{232, 150, 92, 255}, flank{246, 196, 140, 255},
        belly{252, 234, 204, 255}, spot{172, 96, 60, 255}, spine{250, 214, 160, 255};
    // Two rows of round spots beside the spine, largest over the body, smaller to each end.
    std::vector<glm::vec3> spots;  // u, v, radius
    // The rows run from v = 0.12 to 0.80, with radii from about 0.016 at the first spot to 0.028
    // at the fifth. Alternate spots shift by 0.02 in u, and each has a mirror image at 1 - u.
    for (int k = 0; k < 9; ++k) {
        const float v = 0.12f + 0.085f * static_cast<float>(k);
        const float r = 0.012f + 0.016f * std::sin(3.14159f * (v - 0.05f) / 0.85f);
        const float u = 0.075f + 0.02f * static_cast<float>(k % 2);
        spots.emplace_back(u, v, r);
        spots.emplace_back(1 - u, v, r);
    }
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float u = (x + 0.5f) / side, v = (y + 0.5f) / side;
            // 0 on the spine, 1 on the belly line.
            const float around = std::min(u, 1 - u) * 2;
            // The back fades into the flank from 0.2 to 0.55 and the flank into the belly from 0.6
            // to 0.85, which leaves a narrow band of pure flank between them.
            eng::Color32 c = mix(back, flank, smooth01((around - 0.2f) / 0.35f));
            c = mix(c, belly, smooth01((around - 0.6f) / 0.25f));
            // A pale line down the spine from the neck to the tail.
            if (v > 0.08f && v < 0.9f)
                c = mix(c, spine, 0.7f * smooth01((0.025f - around) / 0.02f));
            for (const glm::vec3& s : spots) {
                float du = std::abs(u - s.x);
                // u closes on itself around the body, so the shorter way round counts: from 0.99
                // to 0.075 is 0.085, not 0.915.
                du = std::min(du, 1 - du);
                const float d = std::sqrt(du * du * 2.2f + (v - s.y) * (v - s.y));
                // The colour builds up over the outer 35% of the radius; further in, the spot
                // covers at its full 0.85.
                if (d < s.z) c = mix(c, spot, 0.85f * smooth01((s.z - d) / (s.z * 0.35f)));
            }
            tex->setPixel(x, y, c);
        }
    tex->apply();
    return tex;
}

void buildBodyStand(eng::World& world, glm::vec2 at, float top, float bodyLength) {
    eng::SceneObject& stand = world.create("Stand");
    // The mesh's heights count up from its base, toward −z.
    constexpr float height = 0.34f;
    // The mesh rises by height toward −z, so its base is placed that much behind top and the
    // plate's upper face lands exactly on top.
    stand.node().setPosition({at.x, at.y, top + height});
    LowPolyMesh m;
    LowPolyMesh::Frustum base;
    base.sides = 32;
    base.r0 = 1.42f;
    base.h0 = 0;
    base.r1 = 1.36f;
    base.h1 = 0.2f;
    m.frustum(base, {38, 56, 68, 255}, {50, 72, 86, 255});
    LowPolyMesh::Frustum plate = base;
    plate.r0 = 1.24f;
    // The plate starts at the height where the base ends, so the two figures must change together.
    // Its radius of 1.24 against the base's 1.36 leaves a ledge of 0.12.
    plate.h0 = 0.2f;
    plate.r1 = 1.18f;
    plate.h1 = height;
    m.frustum(plate, {70, 100, 112, 255}, {118, 146, 150, 255});
    // Bits of the shell it hatched from, by its tail.
    const eng::Color32 shell{250, 244, 226, 255};
    m.blob({-0.62f, -0.82f, height + 0.03f}, {0.12f, 0.08f, 0.03f}, shell, 0.35f, 3);
    m.blob({-0.82f, -0.42f, height + 0.025f}, {0.08f, 0.06f, 0.025f}, shell, 0.35f, 8);
    m.blob({-0.4f, -1.06f, height + 0.02f}, {0.06f, 0.045f, 0.02f}, shell, 0.3f, 11);
    stand.addComponent<eng::MeshRenderer>(m.build("Stand"), eng::makeMaterial("Stand"));

    eng::SceneObject& shadow = world.create("Shadow");
    // Slightly in front of the plate's face, as two surfaces at the same depth would flicker.
    shadow.node().setPosition({at.x, at.y, top - 0.004f});
    auto shade = eng::makeMaterial("Shadow", {1, 1, 1, 1}, shadowTexture());
    shade->lit = false;
    shade->transparent = true;
    shadow.addComponent<eng::MeshRenderer>(eng::primitives::quad(1.3f, bodyLength * 1.05f), shade);

    eng::SceneObject& floor = world.create("Floor");
    floor.node().setPosition({at.x + 1.2f, at.y, top + 1.6f});
    auto ground = eng::makeMaterial("Floor", {1, 1, 1, 1}, floorTexture());
    // Unlit, so the texture's rim keeps the backdrop's exact colour and the quad's border does not
    // show.
    ground->lit = false;
    floor.addComponent<eng::MeshRenderer>(eng::primitives::quad(16, 12), ground);
}

eng::SpritePtr sliderTrackSprite(glm::vec2 size) {
    static std::map<std::pair<int, int>, eng::SpritePtr> cache;
    const int w = std::clamp(static_cast<int>(size.x), 16, 1024);
    const int h = std::clamp(static_cast<int>(size.y), 16, 256);
    // A size seen for the first time gets an empty entry, which is filled through this reference
    // below. The key is the clamped whole size, so widths of 300.2 and 300.9 share one sprite.
    eng::SpritePtr& sprite = cache[{w, h}];
    if (sprite) return sprite;
    auto tex = std::make_shared<eng::Texture>(w, h, eng::Color32{255, 255, 255, 0});
    tex->wrapMode = eng::TextureWrapMode::Clamp;
    ShapePainter p(*tex);
    const float mid = h * 0.5f;
    const float inset = 6;
    p.segment({inset, mid}, {w - inset, mid}, 10, {0.05f, 0.07f, 0.1f, 0.9f});
    // Eleven ticks mark tenths of the track: at a width of 412 they stand 40 pixels apart. The
    // middle one is taller, thicker and brighter; it is 36 pixels high, so a lower sprite cannot
    // show it whole.
    for (int k = 0; k <= 10; ++k) {
        const float x = inset + (w - 2 * inset) * k / 10.0f;
        const float reach = k == 5 ? 18.0f : 9.0f;
        p.segment({x, mid - reach}, {x, mid + reach}, k == 5 ? 4.0f : 3.0f,
                  {0.8f, 0.85f, 0.92f, k == 5 ? 0.9f : 0.55f});
    }
    tex->apply();
    sprite = eng::makeSprite(tex);
    return sprite;
}

eng::SpritePtr meatIcon() {
    static const eng::SpritePtr s = painted(128, [](ShapePainter& p) {
        // One colour for all the shapes lets their overlaps merge into a single silhouette.
        const eng::Color white{1, 1, 1, 1};
        // The bone's knob and shaft, then the meat around its upper end.
        p.disc({30, 30}, 12, white);
        p.disc({44, 20}, 12, white);
        p.segment({38, 30}, {62, 54}, 14, white);
        p.disc({78, 74}, 34, white);
        p.disc({64, 60}, 24, white);
    });
    return s;
}

eng::SpritePtr plantIcon() {
    static const eng::SpritePtr s = [] {
        constexpr int side = 128;
        auto tex = std::make_shared<eng::Texture>(side, side, eng::Color32{255, 255, 255, 0});
        tex->wrapMode = eng::TextureWrapMode::Clamp;
        // A leaf along the diagonal: a pointed oval, with a darker midrib and veins.
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                // The origin is moved up the diagonal from the middle, which leaves the low corner
                // free for the stem.
                const glm::vec2 p((x + 0.5f) / side - 0.56f, (y + 0.5f) / side - 0.56f);
                const float a = (p.x + p.y) * 0.7071f / 0.44f;  // along, -1 to 1
                const float b = (p.y - p.x) * 0.7071f;          // across
                // Half the leaf's width: 0.2 in the middle, narrowing to 0 at both tips. Past the
                // tips 1 - a * a is negative, and a fractional power of that would be NaN, hence
                // the max.
                const float half = 0.2f * std::pow(std::max(0.0f, 1 - a * a), 0.7f);
                const float edge = (half - std::abs(b)) * side;
                float cover = std::clamp(edge + 0.5f, 0.0f, 1.0f);
                float ink = 0;
                if (std::abs(a) < 0.92f) {
                    ink = std::clamp(2.2f - std::abs(b) * side, 0.0f, 1.0f);
                    // Veins leave the midrib toward the tip on both sides.
                    const float vein = std::fmod(std::abs(b) * 2.2f - a * 0.44f + 2.0f, 0.16f);
                    // The 2 added inside fmod keeps its result from going negative, so the lines
                    // repeat evenly, each where vein passes 0.08. They stop short of the leaf's
                    // edge and tips.
                    if (std::abs(b) < half - 0.02f && std::abs(a) < 0.75f)
                        ink = std::max(
                            ink,
                            std::clamp(1.6f - std::abs(vein - 0.08f) * side, 0.0f, 1.0f) * 0.8f);
                }
                // The stem from the base.
                const float stemAlong = (p.x + p.y) * 0.7071f;
                // The leaf's base lies at -0.44 along the diagonal, so a stem ending at -0.4
                // overlaps it and leaves no gap.
                if (stemAlong < -0.4f && stemAlong > -0.6f)
                    cover = std::max(cover, std::clamp(3.0f - std::abs(b) * side, 0.0f, 1.0f));
                if (cover <= 0) continue;
                // Ink takes 90 from green but 130 from red and blue, so full ink gives (125, 165,
                // 125), a muted green on the white leaf.
                const uint8_t g = channel(255 - 90 * ink);
                tex->setPixel(
                    x, y,
                    {channel(255 - 130 * ink), g, channel(255 - 130 * ink), channel(cover * 255)});
            }
        tex->apply();
        return eng::makeSprite(tex);
    }();
    return s;
}

eng::SpritePtr checkIcon() {
    static const eng::SpritePtr s = painted(96, [](ShapePainter& p) {
        // The disc goes first, as the mark is drawn over it. Its radius of 44 leaves a clear
        // margin of 4 pixels on each side.
        p.disc({48, 48}, 44, {1, 1, 1, 1});
        const eng::Color ink{0.1f, 0.45f, 0.25f, 1};
        // Both strokes share the point (42, 32), which closes the corner of the mark.
        p.segment({26, 50}, {42, 32}, 10, ink);
        p.segment({42, 32}, {72, 66}, 10, ink);
    });
    return s;
}

}  // namespace content
