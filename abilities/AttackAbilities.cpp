/*
 * Enters the attack abilities into the registry, each under its name with a factory that builds it
 * for a given creature and level.
 */
#include <memory>

#include "abilities/AbilityRegistry.hpp"
#include "abilities/AirBomb.hpp"
#include "abilities/Claw.hpp"
#include "abilities/Cobweb.hpp"
#include "abilities/Shooting.hpp"
#include "abilities/Sonar.hpp"

namespace {
template <class T>
std::unique_ptr<Ability> makeAttackAbility(Creature& c, int level) {
    return std::make_unique<T>(c, level);
}
}  // namespace

void RegisterAttackAbilities(AbilityRegistry& registry) {
    // The string is the key Create looks up; adding the same one again replaces the earlier
    // factory.
    registry.Add("Claw", makeAttackAbility<Claw>);
    registry.Add("Shooting", makeAttackAbility<Shooting>);
    registry.Add("Cobweb", makeAttackAbility<Cobweb>);
    registry.Add("AirBomb", makeAttackAbility<AirBomb>);
    registry.Add("Sonar", makeAttackAbility<Sonar>);
}
