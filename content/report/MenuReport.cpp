/*
 * Writes the menu's current state into the run summary as one "menu" object, or as null when the
 * world has no MainMenu.
 */
#include <string>
#include <vector>

#include "content/report/Report.hpp"
#include "core/Options.hpp"
#include "engine/core/World.hpp"
#include "menu/MainMenu.hpp"
#include "record/Progress.hpp"

namespace content {

void reportMenu(eng::World& world, JsonObject& out) {
    MainMenu* menu = world.findObjectOfType<MainMenu>();
    if (!menu) {
        out.setNull("menu");
        return;
    }
    JsonObject o;
    eng::SceneObject* shown = menu->windowOld.get();
    // With no window shown the name is an empty string, so the key is still present.
    o.set("window", shown ? shown->name() : std::string());
    std::vector<std::string> history;
    for (const auto& w : menu->activity)
        if (w) history.push_back(w->name());
    o.set("history", history);
    std::vector<double> slots;
    // Shown entries without a creature are left out, so positions in this list need not match
    // those in creatureId.
    for (const MainMenu::Shown& s : menu->creatureId)
        if (s.creature) slots.push_back(s.slot);
    o.set("slots", slots);
    o.set("removing", menu->removing);
    o.set("zoomed", menu->creatureZoomed);
    o.set("block", menu->block);
    o.set("options", Options::Read(Progress::store()));
    o.set("timeScale", static_cast<double>(world.time().timeScale));
    out.set("menu", o);
}

}  // namespace content
