#pragma once
#include <glm/vec2.hpp>

#include "engine/core/World.hpp"

namespace content {

inline constexpr int enemyPreviewSceneIndex = 92;

// All enemies of the roster standing on a plain ground, seen from above as on a stage: the meat
// eaters in rows of eleven from the weakest (top left) to the strongest, then, below a gap, the
// plant eaters likewise. Each walks on the spot so its legs show.
void registerEnemyPreviewScene(eng::World& world);

// Where the preview puts enemy i of a half (meat above, plant below), on the ground.
glm::vec2 enemyPreviewSpot(bool meat, int i);

}  // namespace content
