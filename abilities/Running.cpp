/*
 * Gives a creature a faster gait whose heading swings toward the wanted direction by a limited
 * angle per step. Begin sets the speed and takes the starting heading, Movement turns it and pays
 * stamina, and End puts both speed factors back to 1. The heading is kept in lastZ between steps.
 */
#include "abilities/Running.hpp"

#include <cmath>
#include <glm/trigonometric.hpp>

#include "core/Main.hpp"
#include "engine/core/Euler.hpp"
#include "engine/core/World.hpp"
#include "play/creature/Creature.hpp"

namespace {

// a moved toward b along the shorter arc by at most step degrees.
float RunningTurnToward(float a, float b, float step) {
    // The difference is folded into -180 to 180. From 350 to 10 it is -340, folded to 20, so a
    // step of 5 gives 355; the caller wraps results past a full turn.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    if (std::abs(d) <= step) return b;
    return a + (d > 0 ? step : -step);
}

}  // namespace

Running::Values Running::ValuesAt(int level) {
    Values v;
    v.costPerSecond = 15.0f - 4.0f * static_cast<float>(AmountAt(level, {1, 3}));
    v.speedBoost = 1.8f + 0.25f * static_cast<float>(AmountAt(level, {0, 4}));
    v.agility = 75 + 30 * AmountAt(level, {2});
    return v;
}

Running::Running(Creature& owner, int lvl) : MovementAbility(owner, lvl) {
    const Values v = ValuesAt(level);
    startCost = v.startCost;
    requiredSurplus = v.requiredSurplus;
    SetMovementCost(v.costPerSecond);
    speedBoost = v.speedBoost;
    agility = v.agility;
}

void Running::Begin() {
    MovementAbility::Begin();
    creature->speedController = speedBoost;
    creature->ChangeLegsAnimationSpeed(speedBoost);
    lastZ = Main::CalculateRotation(creature->GetNormalizedDirection());
}

void Running::Movement() {
    const float wanted = Main::CalculateRotation(creature->GetNormalizedDirection());
    const float dt = creature->world().time().deltaTime;
    lastZ = eng::wrapDegrees(RunningTurnToward(lastZ, wanted, dt * static_cast<float>(agility)));
    // Zero degrees is down the y axis: 0 gives (0, -1) and 90 gives (1, 0).
    const float r = glm::radians(lastZ);
    creature->currentDirection = {std::sin(r), -std::cos(r)};
    if (!CheckStamina(movementCost)) creature->EndAbility(*this);
}

void Running::End() {
    MovementAbility::End();
    creature->speedController = 1;
    creature->ChangeLegsAnimationSpeed(1);
}
