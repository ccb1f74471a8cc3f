/*
 * Turns the population's living meat eaters into the list of dangers the pilot may flee, each
 * carrying its own flight radius. The list is not cut by distance: worthFleeing compares a
 * position with the radius stored in the entry, so its callers need not know why one danger
 * reaches further than another.
 */
#include "diagnostics/autoplay/Dangers.hpp"

#include <glm/geometric.hpp>

#include "core/Extension.hpp"
#include "diagnostics/autoplay/Autoplay.hpp"
#include "diagnostics/autoplay/EnemyBodies.hpp"
#include "play/creature/Player.hpp"
#include "play/enemy/Enemy.hpp"
#include "play/food/Carrion.hpp"

namespace diagnostics {

std::vector<Danger> dangersTo(Player& player) {
    std::vector<Danger> out;
    Carrion* own = player.carrion.get();
    for (Creature* c : enemyBodies().meatEaters) {
        if (c->death || !c->carrion || !c->carrion->IsDangerous(player)) continue;
        const auto* enemy = dynamic_cast<const Enemy*>(c);
        // Without the check of own, a player that has no body would match each enemy that has no
        // target.
        const bool chasing = enemy && own && enemy->target == own;
        // A chaser is fled from further away, as it comes on at the player's own pace.
        out.push_back({Extension::ToVector2(c->GetPosition()), chasing,
                       chasing ? Autoplay::chaserFleeDistance : Autoplay::fleeDistance});
    }
    return out;
}

// At 12 units a chaser (reach 16) is fled, while a creature not chasing (reach 10) is not.
bool worthFleeing(const Danger& danger, glm::vec2 at) {
    return glm::distance(danger.at, at) < danger.reach;
}

}  // namespace diagnostics
