#pragma once
#include <vector>

#include "content/enemies/EnemyLook.hpp"
#include "content/enemies/EnemyTable.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "play/creature/CreatureLoader.hpp"

namespace eng {
class World;
}

namespace content {

// The enemy templates of a world, weakest first: 43 meat eaters registered as "Enemy/Meat/<i>"
// and 21 plant eaters as "Enemy/Plant/<i>". Each is laid out as the "Creature" template is, with
// an Enemy carrying the entry's speed and food, a "Sensor" trigger of the entry's radius on the
// physics node, an EnemyLook naming its entry and a DangerMarker. Templates are left undressed
// (parts are the instance's): dressing happens per instance, see EnemyLook.
//
// The stage setup writes start sizes into these templates; the next instance sees them.
struct EnemyRoster {
    std::vector<eng::Ref<eng::SceneObject>> meat;
    std::vector<eng::Ref<eng::SceneObject>> plant;
};

// Builds the templates on the first call for a world (building the creature content too if
// needed); later calls find the same ones again.
EnemyRoster enemyRoster(eng::World& world);

// Dresses an enemy made from a roster template, once: body shape, mouth, parts with held parts,
// abilities at the stage's level (Info::get().enemyAbilityLevel, or the entry's own when higher) and
// its passive at level 0, then the skin. Keeps the holders of claws and spikes the loader made
// on its EnemyLook (and on the enemy). Abilities not registered yet are left out of their buttons,
// each name reported once per world. False, with a log line, for a creature not made from the
// roster.
bool dressEnemy(Creature& creature);

// The record an entry is dressed from, with its abilities at abilityLevel or higher.
CreatureLoader::Record enemyRecord(const EnemyEntry& entry, int abilityLevel);

}  // namespace content
