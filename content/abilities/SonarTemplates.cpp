/*
 * Supplies the sonar's panel, its icon and the two icon pictures, building them on the first
 * request in a world and handing out the registered ones after that. The pictures are painted in
 * code and turned into sprites; the icon starts with the danger picture, and the panel's
 * controller gets both sprites and the icon. A later call reads the sprites back from that
 * controller, so the pictures are not painted twice.
 */
#include "content/abilities/SonarTemplates.hpp"

#include <cmath>
#include <memory>

#include "abilities/SonarController.hpp"
#include "content/abilities/SonarIconSpace.hpp"
#include "content/controls/ShapePainter.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace content {

namespace {

constexpr int sonarPixels = 96;

// The texture starts fully transparent, so only what the painter draws shows. apply() comes after
// the painting and before the move, which gives the texture away to the sprite.
eng::SpritePtr paintSprite(const char* name, void (*paint)(ShapePainter&)) {
    auto texture =
        std::make_shared<eng::Texture>(sonarPixels, sonarPixels, eng::Color32{255, 255, 255, 0});
    ShapePainter p(*texture);
    paint(p);
    texture->apply();
    return eng::makeSprite(std::move(texture), 100, name);
}

// A warning triangle with spikes on its sides, warm red, an exclamation mark in it.
void paintDanger(ShapePainter& p) {
    const glm::vec2 c(48, 46);
    const eng::Color shade{0, 0, 0, 0.35f};
    const eng::Color warm{0.96f, 0.3f, 0.18f, 1};
    const eng::Color rim{1, 0.93f, 0.82f, 1};
    const float r = 40;
    glm::vec2 v[3];
    // Corners at 90, 210 and 330 degrees: with radius 40 the first lies at (48, 86), the others
    // near (13, 26) and (83, 26).
    for (int i = 0; i < 3; ++i) {
        const float a = (90.0f + 120.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
        v[i] = c + r * glm::vec2(std::cos(a), std::sin(a));
    }
    // Spikes at the middle of each side, pointing out.
    for (int i = 0; i < 3; ++i) {
        const glm::vec2 a = v[i], b = v[(i + 1) % 3];
        const glm::vec2 mid = (a + b) * 0.5f;
        const glm::vec2 out = mid - c;
        // A side's middle lies half the radius, 20 pixels, from the centre, so the tip ends at 31,
        // well inside the picture.
        const glm::vec2 tip = mid + out * 0.55f;
        const glm::vec2 side = (b - a) * 0.16f;
        p.triangle(mid - side, mid + side, tip, rim);
    }
    // Later shapes cover earlier ones: the shade, then the pale triangle, then the red one at 0.78
    // of its size, which leaves a pale rim.
    p.triangle(v[0] + glm::vec2(2, -3), v[1] + glm::vec2(2, -3), v[2] + glm::vec2(2, -3), shade);
    p.triangle(v[0], v[1], v[2], rim);
    const glm::vec2 in[3] = {c + (v[0] - c) * 0.78f, c + (v[1] - c) * 0.78f,
                             c + (v[2] - c) * 0.78f};
    p.triangle(in[0], in[1], in[2], warm);
    p.segment(c + glm::vec2(0, 14), c + glm::vec2(0, -2), 7, rim);
    p.disc(c + glm::vec2(0, -11), 4, rim);
}

// A round dot in a ring, cool blue-green: nothing to fear.
void paintSafe(ShapePainter& p) {
    const glm::vec2 c(48, 48);
    // The order matters here too: the disc of radius 25 over that of 30 leaves a ring 5 pixels
    // wide.
    p.disc(c + glm::vec2(2, -3), 30, {0, 0, 0, 0.3f});
    p.disc(c, 30, {0.93f, 0.98f, 1, 1});
    p.disc(c, 25, {0.2f, 0.74f, 0.78f, 1});
    p.disc(c, 9, {0.93f, 0.98f, 1, 1});
}

}  // namespace

SonarTemplates sonarTemplates(eng::World& world) {
    SonarTemplates s;
    if (eng::SceneObject* panel = world.findTemplate("Ability/SonarController")) {
        s.panel = panel;
        s.icon = world.findTemplate("Ability/SonarIcon");
        if (auto* c = panel->getComponent<SonarController>()) {
            s.dangerous = c->dangerous;
            s.notDangerous = c->notDangerous;
        }
        return s;
    }
    s.dangerous = paintSprite("SonarDangerous", paintDanger);
    s.notDangerous = paintSprite("SonarNotDangerous", paintSafe);

    eng::SceneObject& icon = world.createTemplate("Ability/SonarIcon");
    world.registerTemplate("Ability/SonarIcon", icon);
    icon.addComponent<eng::ui::RectTransform>(glm::vec2(sonarIconSize));
    icon.addComponent<eng::ui::Image>(s.dangerous).raycastTarget = false;

    eng::SceneObject& panel = world.createTemplate("Ability/SonarController");
    world.registerTemplate("Ability/SonarController", panel);
    panel.setActive(false);
    panel.addComponent<eng::ui::RectTransform>(glm::vec2(1920, 1080));
    auto& group = panel.addComponent<eng::ui::CanvasGroup>();
    // The layer spans the whole canvas, so it must let the pointer through to what lies beneath.
    group.blocksRaycasts = false;
    group.interactable = false;
    auto& controller = panel.addComponent<SonarController>();
    controller.canvasGroup = &group;
    controller.icon = &icon;
    controller.transform = &panel.node();
    controller.dangerous = s.dangerous;
    controller.notDangerous = s.notDangerous;
    panel.addComponent<SonarIconSpace>();
    s.panel = &panel;
    s.icon = &icon;
    return s;
}

}  // namespace content
