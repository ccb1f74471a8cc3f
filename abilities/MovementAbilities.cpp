/*
 * Enters five ability classes in the given registry, each under a name spelled exactly like its
 * class.
 */
#include "abilities/Abilities.hpp"
#include "abilities/Camouflage.hpp"
#include "abilities/Digging.hpp"
#include "abilities/Jumping.hpp"
#include "abilities/Running.hpp"
#include "abilities/Wing.hpp"

void RegisterMovementAbilities(AbilityRegistry& registry) {
    registry.Add<Running>("Running");
    registry.Add<Jumping>("Jumping");
    registry.Add<Wing>("Wing");
    registry.Add<Digging>("Digging");
    registry.Add<Camouflage>("Camouflage");
}
