/*
 * Draws white rounded shapes pixel by pixel into small textures, and builds panels, buttons and
 * labels from them. The builders ask for a sprite by canvas size; the sprite functions convert
 * that to texture pixels and draw only when no matching shape is cached. Shape lives in the alpha
 * channel alone, so one sprite serves elements of different colours. The two caches are function
 * statics that last across scenes, and each is trimmed separately.
 */
#include "content/ui/UiShapes.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "content/ui/UiNode.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace content {

namespace {

constexpr float shapeScale = 0.25f;  // texture pixels per canvas unit

// A panel that follows the window's size asks for a new shape at every size the window passes
// through; past this many shapes, those nothing shows any more are let go.
constexpr size_t keptShapes = 64;

using ShapeKey = std::tuple<int, int, int, int>;  // width, height, radius, band (texture pixels)

// Returns the slot for key, null when the shape is new, and the caller must fill it through the
// reference. A use count of 1 means only the cache still holds the sprite. The limit is soft:
// shapes in use are kept even beyond 64.
eng::SpritePtr& cachedShape(std::map<ShapeKey, eng::SpritePtr>& cache, const ShapeKey& key) {
    if (cache.size() >= keptShapes && !cache.count(key))
        std::erase_if(cache, [](const auto& entry) { return entry.second.use_count() == 1; });
    return cache[key];
}

// White with the shape's coverage in alpha, so an Image's colour tints it.
eng::SpritePtr coverageSprite(int w, int h, float radius) {
    auto tex = std::make_shared<eng::Texture>(w, h, eng::Color32{255, 255, 255, 0});
    tex->wrapMode = eng::TextureWrapMode::Clamp;
    const float hw = w * 0.5f, hh = h * 0.5f;
    // A radius beyond half the shorter side would make the straight part negative, so it stops
    // there.
    const float r = std::min({radius, hw, hh});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Signed distance to the rounded box, measured from the pixel's centre.
            const float px = std::abs(x + 0.5f - hw) - (hw - r);
            const float py = std::abs(y + 0.5f - hh) - (hh - r);
            const float outside = std::hypot(std::max(px, 0.0f), std::max(py, 0.0f));
            const float d = outside + std::min(std::max(px, py), 0.0f) - r;
            // Alpha falls from full to zero across one pixel centred on the edge. For a 100 by 50
            // texture with radius 9, pixel (0, 25) has d = -0.5 and is opaque, while corner (0, 0)
            // has d of about 3 and is clear.
            const float a = std::clamp(0.5f - d, 0.0f, 1.0f);
            tex->setPixel(x, y, {255, 255, 255, static_cast<uint8_t>(a * 255 + 0.5f)});
        }
    tex->apply();
    return eng::makeSprite(tex);
}

}  // namespace

eng::SpritePtr roundedRectSprite(glm::vec2 size, float radius) {
    static std::map<ShapeKey, eng::SpritePtr> cache;
    // The cast drops fractions, so widths 400 to 403 share a 100-pixel texture.
    const int w = std::clamp(static_cast<int>(size.x * shapeScale), 4, 1024);
    const int h = std::clamp(static_cast<int>(size.y * shapeScale), 4, 1024);
    const int r = std::max(1, static_cast<int>(radius * shapeScale));
    eng::SpritePtr& s = cachedShape(cache, {w, h, r, 0});
    if (!s) s = coverageSprite(w, h, static_cast<float>(r));
    return s;
}

eng::SpritePtr outlineSprite(glm::vec2 size, float radius, float width) {
    static std::map<ShapeKey, eng::SpritePtr> cache;
    const int w = std::clamp(static_cast<int>(size.x * shapeScale), 4, 1024);
    const int h = std::clamp(static_cast<int>(size.y * shapeScale), 4, 1024);
    const int r = std::max(1, static_cast<int>(radius * shapeScale));
    const float band = std::max(1.0f, width * shapeScale);
    // The band is keyed in quarter pixels: width 10 gives a band of 2.5 and key 10.
    eng::SpritePtr& s = cachedShape(cache, {w, h, r, static_cast<int>(band * 4)});
    if (s) return s;
    auto tex = std::make_shared<eng::Texture>(w, h, eng::Color32{255, 255, 255, 0});
    tex->wrapMode = eng::TextureWrapMode::Clamp;
    const float hw = w * 0.5f, hh = h * 0.5f;
    const float rr = std::min({static_cast<float>(r), hw, hh});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float px = std::abs(x + 0.5f - hw) - (hw - rr);
            const float py = std::abs(y + 0.5f - hh) - (hh - rr);
            const float outside = std::hypot(std::max(px, 0.0f), std::max(py, 0.0f));
            const float d = outside + std::min(std::max(px, py), 0.0f) - rr;  // < 0 inside
            // Coverage of the band from the edge inwards.
            const float a = std::clamp(0.5f - std::abs(d + band * 0.5f) + band * 0.5f, 0.0f, 1.0f);
            // With a band of 2.5, alpha is full for d from -2 to -0.5 and reaches zero at 0.5 and
            // -3, softening both edges.
            tex->setPixel(x, y, {255, 255, 255, static_cast<uint8_t>(a * 255 + 0.5f)});
        }
    tex->apply();
    s = eng::makeSprite(tex);
    return s;
}

// The radius is half the side, which leaves no straight edges. The sprite is drawn once and never
// evicted.
eng::SpritePtr discSprite() {
    static const eng::SpritePtr s = coverageSprite(128, 128, 64);
    return s;
}

eng::SceneObject& roundedPanel(eng::SceneObject& parent, const char* name, glm::vec2 pos,
                               glm::vec2 size, eng::Color color, float radius) {
    // The shadow is a sibling, not a child, so moving or hiding the returned panel leaves it
    // behind. UiScaler::followPanels pairs the two by their equal size, their adjacent order and
    // the shadow's ignoring touches.
    eng::SceneObject& shadow = uiNode(parent, "Shadow", pos + glm::vec2(8, -12), size);
    shadow.addComponent<eng::ui::Image>(roundedRectSprite(size, radius), palette::shadow)
        .raycastTarget = false;
    eng::SceneObject& panel = uiNode(parent, name, pos, size);
    panel.addComponent<eng::ui::Image>(roundedRectSprite(size, radius), color);
    return panel;
}

eng::ui::Button& textButton(eng::SceneObject& parent, const char* name, glm::vec2 pos,
                            glm::vec2 size, const std::string& caption, eng::Color color,
                            float fontSize) {
    eng::SceneObject& o = uiNode(parent, name, pos, size);
    // Buttons up to 80 units high get fully round ends; taller ones keep a radius of 40.
    o.addComponent<eng::ui::Image>(roundedRectSprite(size, std::min(size.y * 0.5f, 40.0f)), color);
    auto& b = o.addComponent<eng::ui::Button>();
    // Tints multiply, so the resting tint stays below white for the highlight to brighten.
    b.normalColor = {0.88f, 0.88f, 0.88f, 1};
    b.highlightedColor = {1, 1, 1, 1};
    b.pressedColor = {0.62f, 0.62f, 0.62f, 1};
    label(o, "Caption", {0, 0}, size, caption, fontSize);
    return b;
}

eng::ui::Text& label(eng::SceneObject& parent, const char* name, glm::vec2 pos, glm::vec2 size,
                     const std::string& text, float fontSize, eng::Color color) {
    eng::SceneObject& o = uiNode(parent, name, pos, size);
    auto& t = o.addComponent<eng::ui::Text>(text, fontSize, color);
    // A caption lies over its whole button, so it must let touches through to the image beneath.
    t.raycastTarget = false;
    return t;
}

}  // namespace content
