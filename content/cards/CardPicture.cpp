/*
 * Paints a creature card from back to front into one CardRaster and returns its image. drawCard
 * lays down the background and frame, then the portrait window, the food and colour line, and the
 * icon rows, each placed relative to the one above. The portrait is either the picture handed in
 * or a side view computed pixel by pixel from the bone widths and the skin. Without a font the
 * labels are left out and the rest is still drawn.
 */
#include "content/cards/CardPicture.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "content/cards/CardRaster.hpp"
#include "content/editor/EditorIcons.hpp"
#include "content/ui/UiShapes.hpp"
#include "editor/EditorImprovement.hpp"
#include "engine/ui/Font.hpp"

namespace content::cards {

namespace {

const eng::Color night{0.08f, 0.1f, 0.16f, 1};
const eng::Color gold{1.0f, 0.82f, 0.32f, 1};
const eng::Color white{1, 1, 1, 1};

eng::Color mix(eng::Color a, eng::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Loaded once, on the first call, and kept for the whole run. A failed load is kept as well and is
// not tried again, so callers must test for null.
const eng::ui::Font* cardFont() {
    static const std::unique_ptr<eng::ui::Font> font = [] {
        std::string error;
        return eng::ui::Font::load(eng::ui::Font::defaultPath, error);
    }();
    return font.get();
}

// The skin's colour at (u, v): u around the body (0 the back, 0.5 the belly), v from the tail
// (0) to the snout (1).
eng::Color skinAt(const CardCreature& c, float u, float v) {
    const eng::Image& s = c.skin;
    // A creature without a skin image is painted in its first colour.
    if (s.width <= 0 || s.height <= 0) return eng::toColor(c.colors[0]);
    const int x = std::clamp(static_cast<int>(u * s.width), 0, s.width - 1);
    // Image rows run downwards while v runs up to the snout, hence 1 - v. The clamps matter at the
    // ends: u = 1 would otherwise land one column past the last.
    const int y = std::clamp(static_cast<int>((1 - v) * s.height), 0, s.height - 1);
    const size_t k = (static_cast<size_t>(y) * s.width + x) * 4;
    return {s.rgba[k] / 255.0f, s.rgba[k + 1] / 255.0f, s.rgba[k + 2] / 255.0f, 1};
}

// The body's width factor at t along it (0 tail, 1 neck), from the nine bones.
float widthAt(const CardCreature& c, float t) {
    // Spreads t over the gaps between bones and interpolates linearly. With nine bones, t = 0.5
    // gives f = 4, exactly bone 4. At t = 1, f is 8 but k is held at 7, so k + 1 stays inside the
    // array and the fraction of 1 selects bone 8.
    const float f = std::clamp(t, 0.0f, 1.0f) * (Engine::bonesInSkieleton - 1);
    const int k = std::min(static_cast<int>(f), Engine::bonesInSkieleton - 2);
    const float a = c.bodyShape[static_cast<size_t>(k)],
                b = c.bodyShape[static_cast<size_t>(k + 1)];
    return std::clamp(a + (b - a) * (f - k), 0.3f, 2.0f);
}

// The catalogue is fetched once and reused for each later lookup. A name it does not know counts
// as no leg.
bool isLeg(const std::string& name) {
    static const EditorImprovement::Catalogue catalogue = EditorImprovement::Get();
    const auto info = EditorImprovement::Find(catalogue, name);
    return info && info->rotationType == RotationType::Leg;
}

// The sky and a hill of grass behind the creature.
void drawBackdrop(CardRaster& r, float x0, float y0) {
    // The hill is wider than the portrait window and reaches below it, so the caller must have set
    // the clip first.
    const float w = portraitWidth, h = portraitHeight;
    r.verticalGradient(x0, y0, x0 + w, y0 + h, 20, {0.74f, 0.86f, 0.96f, 1},
                       {0.5f, 0.66f, 0.78f, 1});
    r.ellipse(x0 + w * 0.5f, y0 + h + 120, w * 0.9f, 210, {0.42f, 0.66f, 0.42f, 1});
}

// The creature seen from its side on a stand, in its own skin: drawn when the game's renderer
// gives no portrait.
void drawPortrait(CardRaster& r, const CardCreature& c, float x0, float y0) {
    const float w = portraitWidth, h = portraitHeight;
    const float standY = y0 + h - 70;
    r.ellipse(x0 + w * 0.5f, standY + 16, 186, 40, {0.28f, 0.3f, 0.36f, 1});
    r.ellipse(x0 + w * 0.5f, standY, 180, 32, {0.55f, 0.58f, 0.66f, 1});
    r.ellipse(x0 + w * 0.5f, standY - 2, 150, 22, {0.62f, 0.65f, 0.73f, 1});

    const float tip = x0 + 52, nose = x0 + w - 40, mid = standY - 96;
    const float length = nose - tip, thick = 46;
    // Where the bones end and the head begins, as parts of the whole length.
    constexpr float boneStart = 0.06f, headStart = 0.8f;
    // Legs first, under the body: one pair per leg entry, spread along the belly.
    int legs = 0;
    for (const auto& p : c.improvementInfos)
        legs += isLeg(p.name) ? 1 : 0;
    // At most four pairs are drawn, however many leg entries the record has.
    legs = std::min(legs, 4);
    const eng::Color legColor = mix(eng::toColor(c.colors[1]), night, 0.2f);
    for (int k = 0; k < legs; ++k) {
        // A single pair stands in the middle, which also avoids dividing by legs - 1 = 0. Three
        // pairs stand at 0.22, 0.45 and 0.68 of the length.
        const float t = legs == 1 ? 0.5f : 0.22f + 0.46f * k / (legs - 1);
        const float lx = tip + length * t;
        r.roundedRect(lx - 14, mid + 8, lx + 14, standY - 10, 12, mix(legColor, night, 0.3f));
        r.roundedRect(lx - 12, mid + 8, lx + 10, standY - 10, 11, legColor);
        r.ellipse(lx + 8, standY - 10, 22, 10, mix(legColor, night, 0.35f));
    }
    // The body: one smooth tube from the tail's tip to the snout whose thickness follows the
    // bones, in the skin and lit from above.
    for (int py = static_cast<int>(mid - thick * 2.2f); py <= static_cast<int>(mid + thick * 2.2f);
         ++py)
        for (int px = static_cast<int>(tip); px <= static_cast<int>(nose); ++px) {
            const float s = std::clamp((px + 0.5f - tip) / length, 0.0f, 1.0f);
            // The bones cover only the stretch from 0.06 to 0.8 of the length; outside it the
            // nearest end bone's width holds. For example, s = 0.43 maps to 0.5, the middle bone.
            const float bone = std::clamp((s - boneStart) / (headStart - boneStart), 0.0f, 1.0f);
            const float profile = std::pow(std::sin(std::numbers::pi_v<float> * s), 0.55f);
            // Swells the head by up to 15 percent with a smooth step between s = 0.72 and 0.84, so
            // no edge shows at the neck. At s = 0.78, rise is 0.5 and head is 1.075.
            const float rise = std::clamp((s - headStart + 0.08f) / 0.12f, 0.0f, 1.0f);
            const float head = 1 + 0.15f * rise * rise * (3 - 2 * rise);
            const float half = thick * profile * widthAt(c, bone) * head;
            if (half <= 0.5f) continue;
            const float across = (py + 0.5f - mid) / half;  // -1 back, 1 belly
            // The distance to the outline in pixels plus a half, which softens the edge: a pixel
            // centre right on the outline is half covered, and one half a pixel outside is not
            // painted.
            const float cover = std::clamp((1 - std::fabs(across)) * half + 0.5f, 0.0f, 1.0f);
            if (cover <= 0) continue;
            // Maps back to belly onto u from 0 to 0.5, so the side view shows just one half of the
            // skin.
            eng::Color col = skinAt(c, std::clamp((across + 1) * 0.25f, 0.0f, 0.5f), s);
            // Light falls from 1.1 at the back to 0.68 at the belly, which makes the flat shape
            // look round.
            const float light = 1.1f - 0.42f * (across + 1) * 0.5f;
            col = {col.r * light, col.g * light, col.b * light, 1};
            r.blend(px, py, col, cover);
        }
    // An eye and a mouth on the head.
    const float ex = tip + length * 0.9f, ey = mid - 16;
    r.ellipse(ex, ey, 12, 12, white);
    r.ellipse(ex + 4, ey + 1, 6, 6, night);
    r.ellipse(ex + 6, ey - 2, 2, 2, white);
    const eng::Color mouth =
        c.foodType == 1 ? eng::Color{0.3f, 0.52f, 0.26f, 1} : eng::Color{0.62f, 0.14f, 0.18f, 1};
    r.roundedRect(nose - 30, mid + 10, nose - 4, mid + 15, 2.5f, mouth);
}

// What the card lists: every kind of part once, then the abilities, in record order.
std::vector<std::string> listedEntries(const CardCreature& c) {
    std::vector<std::string> out;
    // Keeps the first appearance of a name and drops repeats and empty names, so an unset passive
    // ability adds no icon.
    auto add = [&](const std::string& name) {
        if (!name.empty() && std::find(out.begin(), out.end(), name) == out.end())
            out.push_back(name);
    };
    for (const auto& p : c.improvementInfos)
        add(p.name);
    for (const auto& a : c.abilities)
        add(a.name);
    add(c.passiveAbility.name);
    return out;
}

}  // namespace

eng::Image drawCard(const CardCreature& c, const eng::Image* portrait) {
    CardRaster r(cardWidth, cardHeight, night);
    const eng::Color c0 = eng::toColor(c.colors[0]), c1 = eng::toColor(c.colors[1]);
    r.verticalGradient(6, 6, cardWidth - 6, cardHeight - 6, 30, mix(c0, night, 0.62f),
                       mix(c1, night, 0.8f));
    r.roundedFrame(6, 6, cardWidth - 6, cardHeight - 6, 30, 5, gold);

    const eng::ui::Font* font = cardFont();
    if (font) {
        r.text(*font, "HATCHLING", 34, 54, 24, palette::softText);
        // mission counts from 0, so mission 0 reads "Stage 1".
        r.text(*font, fmt::format("Stage {}", c.mission + 1), cardWidth - 34, 56, 34, white, 1);
    }

    const float px = (cardWidth - portraitWidth) / 2.0f, py = 72;
    r.roundedRect(px - 4, py - 4, px + portraitWidth + 4, py + portraitHeight + 4, 24,
                  {0, 0, 0, 0.35f});
    // The clip holds the backdrop and portrait within the rounded window. It is cleared before the
    // window's frame is drawn, since the frame would otherwise be cut at its own edge.
    r.setClip(px, py, px + portraitWidth, py + portraitHeight, 20);
    drawBackdrop(r, px, py);
    if (portrait && portrait->width > 0)
        r.picture(*portrait, px, py, portraitWidth, portraitHeight);
    else
        drawPortrait(r, c, px, py);
    r.clearClip();
    r.roundedFrame(px, py, px + portraitWidth, py + portraitHeight, 20, 3, {1, 1, 1, 0.85f});

    // Food and colours.
    const float infoY = py + portraitHeight + 44;
    if (font)
        r.text(*font, c.foodType == 1 ? "Plant eater" : "Meat eater", 34, infoY, 28,
               palette::softText);
    for (int k = 0; k < 2; ++k) {
        // Places the swatches from the right while taking the colours in reverse: colour 1 at x =
        // 462, then colour 0 at 418, so they read in order from the left.
        const float sx = cardWidth - 50 - k * 44.0f;
        r.ellipse(sx, infoY - 10, 18, 18, white);
        r.ellipse(sx, infoY - 10, 15, 15, eng::toColor(c.colors[static_cast<size_t>(1 - k)]));
    }

    // The parts and abilities, as the editor's icons.
    const std::vector<std::string> entries = listedEntries(c);
    constexpr int perRow = 8, rows = 2;
    constexpr float icon = 50, gap = 6;
    // Eight icons and seven gaps take 442 units, which leaves a margin of 35 on either side of the
    // card.
    const float rowWidth = perRow * icon + (perRow - 1) * gap;
    const float ix0 = (cardWidth - rowWidth) / 2, iy0 = infoY + 22;
    // Two rows hold 16 entries; further ones are left off the picture only, as the record is
    // written separately.
    const size_t shown = std::min(entries.size(), size_t(perRow * rows));
    for (size_t k = 0; k < shown; ++k) {
        const eng::SpritePtr sprite = EditorIcons::Entry(entries[k]);
        // Fills row by row: entry 9 falls in column 1 of row 1, at x = 35 + 56 = 91.
        const float x = ix0 + (k % perRow) * (icon + gap), y = iy0 + (k / perRow) * (icon + gap);
        r.ellipse(x + icon / 2, y + icon / 2 + 2, icon / 2, icon / 2, {0, 0, 0, 0.3f});
        // An entry without an icon keeps its place as a bare dark disc, so the others do not
        // shift.
        if (!sprite || !sprite->texture) continue;
        const glm::vec4 uv = sprite->uvRect();
        r.texture(*sprite->texture, uv.x, uv.y, uv.z, uv.w, x, y, icon, icon);
    }
    if (entries.empty() && font)
        r.text(*font, "No parts yet", cardWidth / 2.0f, iy0 + 34, 26, palette::softText, 0.5f);
    return r.image();
}

}  // namespace content::cards
