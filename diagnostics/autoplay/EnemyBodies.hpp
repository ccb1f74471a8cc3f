#pragma once
#include <vector>

class Creature;

namespace diagnostics {

// The living enemies of the population's lists as creatures, meat eaters first. The lists hold
// handles to enemies; a handle to a freed enemy is skipped.
struct EnemyBodies {
    std::vector<Creature*> meatEaters;
    std::vector<Creature*> plantEaters;
};
EnemyBodies enemyBodies();

}  // namespace diagnostics
