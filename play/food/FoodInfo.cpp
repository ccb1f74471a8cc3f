// Info::GetCreatureFromMeat lives with the food types it reads, so the foundation library does
// not depend on play code.
#include "core/Info.hpp"
#include "engine/physics2d/Collider2D.hpp"
#include "play/creature/Creature.hpp"
#include "play/food/Carrion.hpp"

Creature* Info::GetCreatureFromMeat(const eng::Collider2D& collider) {
    Carrion* carrion = collider.object().getComponent<Carrion>();
    return carrion ? carrion->creature.get() : nullptr;
}
