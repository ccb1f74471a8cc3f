// What the pilot goes by: the dangers and the food it knows of.
#include <glm/geometric.hpp>

#include "abilities/Spiderweb.hpp"
#include "core/Extension.hpp"
#include "diagnostics/autoplay/Autoplay.hpp"
#include "engine/core/World.hpp"
#include "play/creature/Player.hpp"

namespace diagnostics {

namespace {

// A danger that left the screen is kept in mind this long at the place it was last seen.
constexpr double dangerMemorySeconds = 2.0;
// Two sightings this close are taken for one creature.
constexpr float sameDanger = 2.0f;
// Food remembered beyond this many entries is forgotten at once (handles of eaten food pile up
// over a long stage).
constexpr size_t knownFoodLimit = 20000;

}  // namespace

const std::vector<Danger>& Autoplay::Dangers(Player& player) {
    const uint64_t frame = world().time().frameCount;
    if (frame == dangersFrame_) return dangers_;
    dangersFrame_ = frame;
    if (options.omniscient) {
        dangers_ = dangersTo(player);
        return dangers_;
    }
    dangers_ = perceivedDangers(player, Perception::Now(player, false));
    const double now = world().time().time;
    std::erase_if(rememberedDangers_, [&](const Remembered& r) {
        if (r.until <= now) return true;
        for (const Danger& d : dangers_)
            if (glm::distance(d.at, r.danger.at) < sameDanger) return true;
        return false;
    });
    const size_t seenNow = dangers_.size();
    for (const Remembered& r : rememberedDangers_)
        dangers_.push_back(r.danger);
    for (size_t i = 0; i < seenNow; ++i)
        rememberedDangers_.push_back({dangers_[i], now + dangerMemorySeconds});
    return dangers_;
}

bool Autoplay::KnowsFood(const Perception& seen, const eng::Component& food, glm::vec2 where) {
    if (seen.omniscient()) return true;
    const eng::Handle h = food.handle();
    const uint64_t key = (uint64_t(h.index) << 32) | h.generation;
    if (seen.Sees(where) || seen.SonarShowsFood(where)) {
        if (knownFood_.size() > knownFoodLimit) knownFood_.clear();
        knownFood_.insert(key);
        return true;
    }
    return knownFood_.count(key) > 0;
}

void Autoplay::AvoidWebs(const Perception& seen, glm::vec2 at) {
    for (Spiderweb* web : world().findObjectsOfType<Spiderweb>()) {
        const glm::vec2 where = Extension::ToVector2(web->node().position());
        if (glm::distance(where, at) < avoidRange && seen.Sees(where)) avoid_.push_back(where);
    }
}

}  // namespace diagnostics
