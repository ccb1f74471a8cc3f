// The player's part of the run summary.
#include <map>

#include "core/Hand.hpp"
#include "diagnostics/report/Report.hpp"
#include "engine/core/World.hpp"
#include "play/creature/Ability.hpp"
#include "play/creature/Player.hpp"
#include "record/Progress.hpp"

namespace diagnostics {

void reportPlayer(eng::World& world, JsonObject& out) {
    Player* p = world.findObjectOfType<Player>();
    if (!p) {
        out.setNull("player");
        return;
    }
    JsonObject o;
    o.set("health", static_cast<double>(p->health));
    o.set("maxHealth", static_cast<double>(p->maxHealth));
    o.set("stamina", static_cast<double>(p->stamina));
    o.set("size", static_cast<double>(p->size));
    o.set("pertitentSize", p->pertitentSize);
    o.set("speed", static_cast<double>(p->speed));
    const glm::vec3 at = p->GetPosition();
    o.set("position", std::vector<double>{at.x, at.y, at.z});
    // The record's abilities that were made into ability objects, by button.
    std::vector<std::string> abilities;
    for (size_t k = 0; k < p->abilities.size() && k < Progress::get().abilities.size(); ++k)
        if (p->abilities[k]) abilities.push_back(Progress::get().abilities[k].name);
    o.set("abilities", abilities);
    // How often each of them was started, by name (two buttons of one name add up).
    JsonObject uses;
    std::map<std::string, int> counts;
    for (size_t k = 0; k < p->abilities.size() && k < Progress::get().abilities.size(); ++k)
        if (p->abilities[k]) counts[Progress::get().abilities[k].name] += p->abilities[k]->uses;
    for (const auto& [name, count] : counts)
        uses.set(name, count);
    o.set("abilityUses", uses);
    // The model's children after the body, each followed by what it holds.
    std::vector<std::string> parts;
    if (p->model)
        for (int i = 1; i < p->model->childCount(); ++i) {
            eng::SceneObject& part = p->model->child(i)->object();
            parts.push_back(part.name());
            if (Hand* h = part.getComponentInChildren<Hand>(true); h && h->child)
                parts.push_back(h->child->object().name());
        }
    o.set("parts", parts);
    out.set("player", o);
}

}  // namespace diagnostics
