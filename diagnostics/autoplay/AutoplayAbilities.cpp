// The pilot's use of the player's abilities, through their keys as a person presses them.
#include <algorithm>
#include <cfloat>

#include <glm/geometric.hpp>

#include "core/Extension.hpp"
#include "core/Info.hpp"
#include "diagnostics/autoplay/Autoplay.hpp"
#include "diagnostics/autoplay/EnemyBodies.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "play/creature/Ability.hpp"
#include "play/creature/Player.hpp"
#include "play/enemy/Enemy.hpp"
#include "play/food/Carrion.hpp"
#include "record/Progress.hpp"

namespace diagnostics {

namespace {

constexpr std::array<eng::Key, 4> pilotAbilityKeys{eng::Key::Alpha1, eng::Key::Alpha2,
                                                   eng::Key::Alpha3, eng::Key::Alpha4};
// Frames the key stays down: the buttons see the press in the frame after it is queued, and the
// pilot may run before them in that frame.
constexpr uint64_t pilotHeldFrames = 2;

void queueAbilityKey(eng::World& world, int slot, bool down) {
    auto* input = world.system<eng::Input>();
    if (!input) return;
    eng::InputEvent e;
    e.type = down ? eng::InputEvent::Type::KeyDown : eng::InputEvent::Type::KeyUp;
    e.key = pilotAbilityKeys[static_cast<size_t>(slot)];
    input->queue(e);
}

// The nearest of the living enemies the player may take on: no bigger than it, or after it
// anyway.
float nearestFoe(Player& player, glm::vec2 at, const Perception& seen) {
    const EnemyBodies enemies = enemyBodies();
    Carrion* own = player.carrion.get();
    float best = FLT_MAX;
    for (const auto* list : {&enemies.meatEaters, &enemies.plantEaters})
        for (Creature* c : *list) {
            if (c->death || !seen.Knows(*c)) continue;
            const auto* enemy = dynamic_cast<const Enemy*>(c);
            const bool chasing = enemy && own && enemy->target == own;
            if (c->GetSize() > player.GetSize() && !chasing) continue;
            best = std::min(best, glm::distance(at, Extension::ToVector2(c->GetPosition())));
        }
    return best;
}

}  // namespace

bool Autoplay::AbilityFits(Player& player, const std::string& name, glm::vec2 at) {
    const std::vector<Danger> dangers = Dangers(player);
    bool fleeing = false, chased = false;
    float nearestDanger = FLT_MAX;
    for (const Danger& d : dangers) {
        fleeing = fleeing || worthFleeing(d, at);
        chased = chased || d.chasing;
        nearestDanger = std::min(nearestDanger, glm::distance(at, d.at));
    }
    const bool toFood = hasGoal_ && goal_.food;
    const float foodDistance = toFood ? glm::distance(at, goal_.at) : 0.0f;
    if (name == "Running") return fleeing || foodDistance > 12.0f;
    if (name == "Jumping") {
        // Straight ahead only: the jump goes where the body faces.
        if (!toFood || foodDistance < 4.0f || foodDistance > 8.0f) return false;
        const glm::vec2 heading = sent_;
        return glm::length(heading) > 0.5f &&
               glm::dot(glm::normalize(heading), (goal_.at - at) / foodDistance) > 0.9f;
    }
    if (name == "Wing") return fleeing && nearestDanger < 6.0f;
    if (name == "Digging") return nearestDanger < 5.0f;
    if (name == "Camouflage") return chased;
    if (name == "Sonar") return world().time().time - lastSonar_ >= sonarSeconds;
    const float reach = name == "Claw"       ? 3.0f
                        : name == "Shooting" ? 10.0f
                        : name == "Cobweb"   ? 4.0f
                        : name == "AirBomb"  ? 5.0f
                                             : -1.0f;
    return reach > 0 && nearestFoe(player, at, Perception::Now(player, options.omniscient)) < reach;
}

void Autoplay::UseAbilities(Player& player, glm::vec2 at) {
    if (heldSlot_ >= 0 || Info::get().pause || Info::get().gameOver) return;
    const double now = world().time().time;
    const size_t slots = std::min(
        {player.abilities.size(), Progress::get().abilities.size(), pilotAbilityKeys.size()});
    // Getting away comes before the rest: an escape that waits for a swipe may come too late.
    for (const bool escapes : {true, false})
        for (size_t k = 0; k < slots; ++k) {
            Ability* a = player.abilities[k].get();
            const std::string& name = Progress::get().abilities[k].name;
            const bool escape =
                name == "Wing" || name == "Digging" || name == "Running" || name == "Camouflage";
            if (!a || escape != escapes || now < nextPress_[k]) continue;
            if (a->IsInUse()) {
                // The claw strikes, the legs run and the skin hides until stopped by another
                // press: stopped once the moment has passed, before they spend all the stamina.
                const bool held = name == "Claw" || name == "Running" || name == "Camouflage";
                if (!held || AbilityFits(player, name, at)) continue;
            } else if ((a->priority != 0 && player.ability) || !AbilityFits(player, name, at)) {
                continue;  // an exclusive one waits for the current
            }
            nextPress_[k] = now + abilityPause;
            if (name == "Sonar") lastSonar_ = now;
            heldSlot_ = static_cast<int>(k);
            heldSince_ = world().time().frameCount;
            heldUses_ = a->uses;
            queueAbilityKey(world(), heldSlot_, true);
            return;
        }
}

void Autoplay::ReleaseAbilityKey(Player& player) {
    if (heldSlot_ < 0 || world().time().frameCount < heldSince_ + pilotHeldFrames) return;
    const auto k = static_cast<size_t>(heldSlot_);
    queueAbilityKey(world(), heldSlot_, false);
    heldSlot_ = -1;
    Ability* a = k < player.abilities.size() ? player.abilities[k].get() : nullptr;
    if (stats && a && a->uses > heldUses_ && k < Progress::get().abilities.size())
        ++stats->abilitiesUsed[Progress::get().abilities[k].name];
}

}  // namespace diagnostics
