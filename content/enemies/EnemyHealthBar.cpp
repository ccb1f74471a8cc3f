/*
 * Builds the health bar template once per world and hands the same one back afterwards. Both of
 * its layers are white rounded bars painted into a texture, coloured by their renderers and given
 * their size in world units there.
 */
#include "content/enemies/EnemyHealthBar.hpp"

#include "content/controls/ShapePainter.hpp"
#include "engine/core/World.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "play/enemy/Enemy.hpp"

namespace content {

namespace {

constexpr float barHeight = 0.3f;
constexpr float frameMargin = 0.09f;

// A rounded bar of white, tinted by its renderer.
eng::SpritePtr roundedBar(int width, int height, const char* name) {
    // The clear pixels are white too, so a filtered edge picks up no dark fringe.
    auto texture = std::make_shared<eng::Texture>(width, height, eng::Color32{255, 255, 255, 0});
    texture->wrapMode = eng::TextureWrapMode::Clamp;
    ShapePainter paint(*texture);
    // Leaves a clear pixel around the bar: at 160 by 16, r is 7 and the segment runs from x 8 to
    // 152, 14 thick.
    const float r = static_cast<float>(height) * 0.5f - 1;
    paint.segment({r + 1, r + 1}, {static_cast<float>(width) - r - 1, r + 1}, 2 * r, {1, 1, 1, 1});
    texture->apply();
    return eng::makeSprite(texture, 100, name);
}

}  // namespace

eng::SceneObject& enemyHealthBarTemplate(eng::World& world) {
    if (eng::SceneObject* t = world.findTemplate("HealthBar")) return *t;
    eng::SceneObject& t = world.createTemplate("HealthBar");
    // The same name the lookup above uses, which lets the next call find it.
    world.registerTemplate("HealthBar", t);

    eng::SceneObject& fill = t.createChild("Fill");
    auto& fillSprite = fill.addComponent<eng::SpriteRenderer>(roundedBar(160, 16, "HealthFill"),
                                                              eng::Color{0.93f, 0.27f, 0.22f, 1});
    fillSprite.size = {Enemy::healthBarWidth, barHeight};

    // Slightly further from the camera than the fill, so the fill is drawn over it.
    eng::SceneObject& frame = t.createChild("Frame");
    frame.node().setLocalPosition({0, 0, 0.02f});
    auto& frameSprite = frame.addComponent<eng::SpriteRenderer>(
        roundedBar(180, 20, "HealthFrame"), eng::Color{0.08f, 0.09f, 0.1f, 0.8f});
    // The margin counts on both sides, so the frame is 0.48 high around a fill of 0.3.
    frameSprite.size = {Enemy::healthBarWidth + 2 * frameMargin, barHeight + 2 * frameMargin};
    return t;
}

}  // namespace content
