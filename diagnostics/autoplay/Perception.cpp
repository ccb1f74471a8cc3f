/*
 * Captures what the pilot can know at one moment and turns it into a list of dangers. Now copies
 * the player's position and diet and the state of a sonar in use; Sees, Knows and SonarShowsFood
 * answer from that copy, with Sees also asking the camera. perceivedDangers passes the enemy lists
 * through Knows and gives each threat a distance to keep. The copy does not follow the player, so
 * it has to be taken afresh as the stage moves on.
 */
#include "diagnostics/autoplay/Perception.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "abilities/Sonar.hpp"
#include "core/Extension.hpp"
#include "diagnostics/autoplay/Autoplay.hpp"
#include "diagnostics/autoplay/EnemyBodies.hpp"
#include "engine/render/Camera.hpp"
#include "play/creature/Player.hpp"
#include "play/enemy/CreatureController.hpp"
#include "play/enemy/Enemy.hpp"
#include "play/food/Carrion.hpp"

namespace diagnostics {

namespace {

// How far an enemy's weapon reaches, with a margin for the pilot's turn: claws strike beside
// the body, spikes fly, webs lie where the enemy walked, bombs go off around it.
float weaponReach(const std::vector<std::string>& abilities) {
    // The longest reach wins: Claw with Shooting gives 12, not 17. With none of the four names the
    // result stays 0, which perceivedDangers reads as unarmed.
    float reach = 0;
    for (const std::string& a : abilities) {
        if (a == "Claw") reach = std::max(reach, 5.0f);
        if (a == "Shooting") reach = std::max(reach, 12.0f);
        if (a == "Cobweb") reach = std::max(reach, 5.0f);
        if (a == "AirBomb") reach = std::max(reach, 7.0f);
    }
    return reach;
}

}  // namespace

Perception Perception::Now(Player& player, bool omniscient) {
    Perception p;
    p.omniscient_ = omniscient;
    p.camera_ = eng::Camera::main();
    p.meatEater_ = player.meatEater;
    p.at_ = Extension::ToVector2(player.GetPosition());
    p.area_ = static_cast<float>(CreatureController::Shared::get().distance);
    for (const auto& a : player.abilities)
        if (auto* sonar = dynamic_cast<Sonar*>(a.get()); sonar && sonar->IsInUse()) {
            p.sonar_ = true;
            p.sonarFood_ = sonar->plantEater;
        }
    return p;
}

bool Perception::Sees(glm::vec2 at) const {
    if (omniscient_) return true;
    if (!camera_) return false;
    const glm::vec3 v = camera_->worldToViewportPoint({at.x, at.y, 0});
    // Viewport coordinates run from 0 to 1 across the screen. The depth test is needed because a
    // point behind the camera can still project into that range.
    return v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

bool Perception::Knows(const Creature& creature) const {
    if (omniscient_) return true;
    if (Sees(Extension::ToVector2(const_cast<Creature&>(creature).GetPosition()))) return true;
    if (!sonar_) return false;
    // The panel marks every meat eater of the population, and the prey with food detection.
    return creature.meatEater || (sonarFood_ && meatEater_);
}

bool Perception::SonarShowsFood(glm::vec2 at) const {
    // Plants are food for a plant eater alone, and unlike the creatures in Knows they are limited
    // by distance.
    return sonar_ && sonarFood_ && !meatEater_ && glm::distance(at, at_) <= area_;
}

std::vector<Danger> perceivedDangers(Player& player, const Perception& seen) {
    std::vector<Danger> out;
    Carrion* own = player.carrion.get();
    const EnemyBodies bodies = enemyBodies();
    for (const auto* list : {&bodies.meatEaters, &bodies.plantEaters})
        for (Creature* c : *list) {
            // Both judgements below go through the creature's carrion, so one without it cannot be
            // rated.
            if (c->death || !c->carrion || !seen.Knows(*c)) continue;
            const auto* enemy = dynamic_cast<const Enemy*>(c);
            // Testing own first keeps an enemy without a target from matching a player without
            // carrion.
            const bool chasing = enemy && own && enemy->target == own;
            const glm::vec2 at = Extension::ToVector2(c->GetPosition());
            // A creature dangerous in itself is entered once, at the flee distance; its weapons
            // are not looked at.
            if (c->carrion->IsDangerous(player)) {
                out.push_back(
                    {at, chasing, chasing ? Autoplay::chaserFleeDistance : Autoplay::fleeDistance});
                continue;
            }
            const float reach = enemy ? weaponReach(enemy->textAbilities) : 0.0f;
            // An armed creature the player may eat is hunted while the player is well.
            const bool prey =
                c->carrion->IsEatable(player) && player.health > 0.5f * player.maxHealth;
            // With maxHealth 100, an eatable enemy with claws is left out at health 51, but at 50
            // it is listed with reach 5.
            if (reach > 0 && !prey) out.push_back({at, chasing, reach});
        }
    return out;
}

}  // namespace diagnostics
