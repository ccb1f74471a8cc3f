#pragma once
#include "engine/core/SceneObject.hpp"

namespace eng {
class World;
}

namespace content {

// The health bar shown over a hurt enemy ("HealthBar"): a root whose first child "Fill" carries
// the fill sprite, 3.2 units wide with its pivot at the centre (the enemy shrinks it toward its
// left end), over a dark frame. Built on the first call for a world, found again later.
eng::SceneObject& enemyHealthBarTemplate(eng::World& world);

}  // namespace content
