/*
 * Enters the five attack classes into the registry it is handed, each under the name that Create
 * looks up.
 */
#include "abilities/Abilities.hpp"
#include "abilities/AirBomb.hpp"
#include "abilities/Claw.hpp"
#include "abilities/Cobweb.hpp"
#include "abilities/Shooting.hpp"
#include "abilities/Sonar.hpp"

void RegisterAttackAbilities(AbilityRegistry& registry) {
    registry.Add<Claw>("Claw");
    registry.Add<Shooting>("Shooting");
    registry.Add<Cobweb>("Cobweb");
    registry.Add<AirBomb>("AirBomb");
    registry.Add<Sonar>("Sonar");
}
