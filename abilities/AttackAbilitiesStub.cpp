#include "abilities/AbilityRegistry.hpp"

// Stands in until the attack abilities enter themselves here.
void RegisterAttackAbilities(AbilityRegistry&) {}
