/*
 * Registers both ability groups from a static initialiser, so repeat calls add nothing.
 */
#include "abilities/Abilities.hpp"

void InstallAbilities() {
    static const bool installed = [] {
        AbilityRegistry::Register(RegisterMovementAbilities);
        AbilityRegistry::Register(RegisterAttackAbilities);
        return true;
    }();
    (void)installed;
}
