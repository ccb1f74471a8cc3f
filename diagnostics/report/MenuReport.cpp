/*
 * Describes the menu's state under "menu", read from the MainMenu object found in the world, or
 * null when there is none.
 */
#include <string>
#include <vector>

#include "core/Options.hpp"
#include "diagnostics/report/Report.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "menu/MainMenu.hpp"
#include "record/Progress.hpp"

namespace diagnostics {

void reportMenu(eng::World& world, JsonObject& out) {
    MainMenu* menu = world.findObjectOfType<MainMenu>();
    if (!menu) {
        out.setNull("menu");
        return;
    }
    JsonObject o;
    eng::SceneObject* shown = menu->windowOld.get();
    o.set("window", shown ? shown->name() : std::string());
    std::vector<std::string> history;
    // References whose object is gone are skipped, so the history can be shorter than the menu's
    // own list.
    for (const auto& w : menu->activity)
        if (w) history.push_back(w->name());
    o.set("history", history);
    std::vector<double> slots;
    std::vector<JsonObject> screens;
    const eng::Camera* camera = eng::Camera::main();
    for (const MainMenu::Shown& s : menu->creatureId) {
        if (!s.creature || !s.collider) continue;
        slots.push_back(s.slot);
        // The slot is already noted by now, so without a main camera "slots" is still full while
        // "screens" stays empty. With a camera both lists have one entry per creature, in the same
        // order.
        if (!camera) continue;
        const glm::vec3 p = camera->worldToScreenPoint(s.collider->node().position());
        JsonObject at;
        at.set("slot", s.slot);
        // The point's third component is dropped; a tap needs x and y alone.
        at.set("screen", std::vector<double>{p.x, p.y});
        screens.push_back(at);
    }
    o.set("slots", slots);
    // Where each gallery creature stands on the screen (pixels, origin bottom-left): where a
    // script taps to reach it.
    o.set("screens", screens);
    o.set("removing", menu->removing);
    o.set("zoomed", menu->creatureZoomed);
    o.set("block", menu->block);
    o.set("options", Options::Read(Progress::get().store()));
    o.set("timeScale", static_cast<double>(world.time().timeScale));
    out.set("menu", o);
}

}  // namespace diagnostics
