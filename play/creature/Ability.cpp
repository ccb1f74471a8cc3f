/*
 * Holds the start, stop and stamina rules that abilities share. Creature::ActiveAbility calls
 * Check and then Begin; Check already takes the start cost, so it is no mere query. Begin enters
 * the ability in the creature's pointers and End clears them again.
 */
#include "play/creature/Ability.hpp"

#include "core/Engine.hpp"
#include "play/creature/Creature.hpp"

Ability::Ability(Creature& owner, int lvl) : creature(&owner), level(lvl) {}

void Ability::AssignEnemyAbility(Enemy&) {}

void Ability::Begin() {
    inUse = true;
    if (priority != 0) creature->ability = this;
}

bool Ability::Cancel() {
    return true;
}

bool Ability::Check() {
    // While an ability of priority 1 runs, another of priority 1 is refused, but one of priority 0
    // passes.
    if (creature->ability && priority >= creature->ability->priority) return false;
    return CheckStamina(startCost, requiredSurplus);
}

void Ability::End() {
    inUse = false;
    if (priority != 0) creature->ability = nullptr;
}

bool Ability::IsInUse() {
    return inUse;
}

eng::Routine Ability::UseAsEnemy() {
    co_return;
}

bool Ability::CheckStamina(float cost, int surplus) {
    if (creature->stamina < static_cast<float>(surplus) + cost) return false;
    creature->SetStamina(-cost);
    return true;
}

bool Ability::CheckStamina(float cost) {
    return CheckStamina(cost, 0);
}

int Ability::GetAmount(std::span<const int> args) const {
    return AmountAt(level, args);
}

int Ability::AmountAt(int level, std::span<const int> args) {
    int n = 0;
    // At level 5 the numbers 0, 3, 5, 8 give 2, since a number equal to the level does not count.
    for (int a : args)
        if (a < level) ++n;
    return n;
}

MovementAbility::MovementAbility(Creature& owner, int lvl) : Ability(owner, lvl) {
    priority = 1;
}

void MovementAbility::Begin() {
    Ability::Begin();
    creature->movementAbility = this;
}

bool MovementAbility::Check() {
    // Tested before the base check, so a refusal here costs no stamina.
    if (creature->movementAbility) return false;
    return Ability::Check();
}

void MovementAbility::End() {
    Ability::End();
    creature->movementAbility = nullptr;
}

bool MovementAbility::IsMovementAvailable() {
    return true;
}

void MovementAbility::Movement() {
    if (!CheckStamina(movementCost)) creature->EndAbility(*this);
}

void MovementAbility::PrepareToEnd() {}

bool MovementAbility::IsControllingLegs() {
    return true;
}

void MovementAbility::SetMovementCost(float value) {
    movementCost = value / static_cast<float>(Engine::fixedFrameRate);
}
