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
    registry.Register("Claw", makeAttackAbility<Claw>);
    registry.Register("Shooting", makeAttackAbility<Shooting>);
    registry.Register("Cobweb", makeAttackAbility<Cobweb>);
    registry.Register("AirBomb", makeAttackAbility<AirBomb>);
    registry.Register("Sonar", makeAttackAbility<Sonar>);
}
