/*
 * Paints a ring texture for good food and a dashed one for poison, and lays them as child sprites
 * under food objects. Rings of a kind share one sprite and one material, both built on first use
 * and kept in function statics. The pulse component rewrites only the alpha of those two
 * materials, so it needs no list of rings.
 */
#include "content/lands/FoodCue.hpp"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "content/controls/ShapePainter.hpp"
#include "engine/core/World.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace content {

namespace {

constexpr int ringPixels = 128;
constexpr float ringWidthScale = 2.6f;  // ring diameter over the trigger's radius
constexpr float periodSeconds = 1.6f;
const eng::Color goodColor{1.0f, 0.93f, 0.5f, 1};
const eng::Color poisonColor{0.78f, 0.4f, 1.0f, 1};

eng::SpritePtr ringSprite(bool poison) {
    auto t = std::make_shared<eng::Texture>(ringPixels, ringPixels, eng::Color32{255, 255, 255, 0});
    t->wrapMode = eng::TextureWrapMode::Clamp;
    ShapePainter paint(*t);
    const glm::vec2 c(ringPixels * 0.5f);
    // A faint glow inside, and the ring itself: whole for good food, in dashes for poison.
    paint.softDisc(c, 50, 26, {1, 1, 1, 0.22f});
    // A dark edge round the bright one keeps the ring visible on snow and sand.
    paint.ring(c, 52, 14, {0.1f, 0.08f, 0.02f, 0.45f});
    if (poison) {
        for (int k = 0; k < 6; ++k) {
            // Six 30-degree dashes with equal gaps: k = 0 spans 15 to 45, k = 5 spans 315 to 345.
            const float from = 60.0f * static_cast<float>(k) + 15;
            paint.arc(c, 52, from, from + 30, 10, 10, {1, 1, 1, 0.95f});
        }
    } else {
        paint.ring(c, 52, 8, {1, 1, 1, 0.95f});
    }
    t->apply();
    return eng::makeSprite(std::move(t), ringPixels, poison ? "FoodRing/Poison" : "FoodRing");
}

}  // namespace

namespace foodCue {

const eng::MaterialPtr& material(bool poison) {
    static const eng::MaterialPtr good = [] {
        auto m = eng::makeMaterial("FoodRing", goodColor);
        m->lit = false;
        m->transparent = true;
        return m;
    }();
    static const eng::MaterialPtr bad = [] {
        auto m = eng::makeMaterial("FoodRing/Poison", poisonColor);
        m->lit = false;
        m->transparent = true;
        return m;
    }();
    return poison ? bad : good;
}

void addRing(eng::SceneObject& food, float radius, bool poison) {
    static const eng::SpritePtr good = ringSprite(false), bad = ringSprite(true);
    eng::SceneObject& ring = food.createChild("FoodRing");
    // Just above the ground, under the plant's own mesh.
    ring.node().setLocalPosition({0, 0, -0.03f});
    auto& sprite = ring.addComponent<eng::SpriteRenderer>(poison ? bad : good);
    // The side covers the whole texture, not just the ring: for radius 1 it is 2.6, and the ring,
    // 52 of 64 pixels out, lies about 1.06 from the centre.
    const float side = radius * ringWidthScale;
    sprite.size = {side, side};
    // Must stay the shared instance, since a ring with its own copy would miss the pulse.
    sprite.setSharedMaterial(material(poison));
}

float pulse(double seconds) {
    // Reduced in double before narrowing, so long running times keep a smooth phase. At 0 s the
    // result is 0.5, at 0.4 s 1, at 1.2 s 0.
    const double phase = std::fmod(seconds, double(periodSeconds)) / periodSeconds;
    return 0.5f + 0.5f * static_cast<float>(std::sin(phase * glm::two_pi<double>()));
}

}  // namespace foodCue

void FoodCuePulse::update() {
    const float p = foodCue::pulse(world().time().time);
    // Alpha swings between 0.45 and 0.85, replacing the 1 the colours start with.
    foodCue::material(false)->color.a = 0.45f + 0.4f * p;
    foodCue::material(true)->color.a = 0.45f + 0.4f * p;
}

}  // namespace content
