/*
 * Makes a ButtonFocus object, gives it a ring on the HUD's canvas and registers the pause menu,
 * plus its settings window if there is one, as the scopes it works in. A HUD without a canvas or
 * pause menu gets nothing.
 */
#include "content/settings/PauseFocus.hpp"

#include "content/game/GameHud.hpp"
#include "content/ui/ButtonFocus.hpp"
#include "content/ui/UiNode.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Image.hpp"

namespace content {

void addPauseFocus(eng::World& world, const GameHud& hud) {
    eng::SceneObject* canvas = hud.canvas.get();
    eng::SceneObject* pause = hud.pauseMenu.get();
    if (!canvas || !pause) return;
    auto& focus = world.create("PauseFocus").addComponent<ButtonFocus>();
    eng::SceneObject& ring = uiNode(*canvas, "FocusRing", {0, 0}, {100, 100});
    // The ring is not a raycast target, so it cannot take pointer presses meant for the button
    // beneath.
    ring.addComponent<eng::ui::Image>(nullptr, eng::Color{0.95f, 0.97f, 1.0f, 0.95f})
        .raycastTarget = false;
    ring.setActive(false);
    focus.ring = &ring;
    focus.addScope(*pause);
    if (eng::SceneObject* settings = hud.pauseSettings.get()) focus.addScope(*settings);
}

}  // namespace content
