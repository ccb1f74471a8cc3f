/*
 * Derives enemy strength from the stage number alone, using the limits in Engine.
 */
#include "core/Info.hpp"

#include <algorithm>

#include "core/Engine.hpp"

// The casts keep the fraction: stage 60 gives 20 / 40 * 0.25 = 0.125.
float Info::EnemyBoostForStage(int stage) {
    if (stage <= Engine::amountOfLevelsInFirstVersion) return 0.0f;
    return static_cast<float>(stage - Engine::amountOfLevelsInFirstVersion) /
           static_cast<float>(Engine::amountOfLevelsInFirstVersion) * 0.25f;
}

// Stages 0 to 7 give level 0 and stage 8 gives 1; negative stages count as 0.
int Info::EnemyAbilityLevelForStage(int stage) {
    return std::min(std::max(stage, 0) / Engine::mapPerLand, Engine::amountOfAbilityLevels);
}
