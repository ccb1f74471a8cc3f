#pragma once
#include "play/creature/AbilityRegistry.hpp"

// Running, Jumping, Wing, Digging and Camouflage.
void RegisterMovementAbilities(AbilityRegistry& registry);
// Claw, Shooting, Cobweb, AirBomb and Sonar.
void RegisterAttackAbilities(AbilityRegistry& registry);

// Enters every ability class into the process's AbilityRegistry, once: what sets up a world
// with creatures calls it before any creature is dressed. A stand-in a test registered under
// an ability's name keeps its place, before the call or after.
void InstallAbilities();
