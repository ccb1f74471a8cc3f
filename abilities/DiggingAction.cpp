/*
 * Moves the creature underground: Begin hides the body, takes it out of physics and shows a
 * marker, Movement sets the speed by the stamina left, and End undoes all of this and finds the
 * creature a place to stand. The marker reference is shared by Begin and End, so one marker at
 * most is shown.
 */
#include "abilities/DiggingAction.hpp"
#include "core/Templates.hpp"

#include <glm/geometric.hpp>

#include "abilities/Landing.hpp"
#include "engine/core/World.hpp"
#include "play/creature/Creature.hpp"
#include "play/enemy/CreatureController.hpp"
#include "play/food/Carrion.hpp"

DiggingAction::Values DiggingAction::ValuesAt(int level) {
    Values v;
    // A count of 2 gives a speed of 0.9, and one cost upgrade brings 15 down to 10.
    v.speedController = 0.5f + 0.2f * static_cast<float>(AmountAt(level, {1, 4}));
    v.costPerSecond = 15.0f - 5.0f * static_cast<float>(AmountAt(level, {3}));
    return v;
}

DiggingAction::DiggingAction(Creature& owner, int lvl) : MovementAbility(owner, lvl) {
    const Values v = ValuesAt(level);
    startCost = v.startCost;
    requiredSurplus = v.requiredSurplus;
    speedController = v.speedController;
    SetMovementCost(v.costPerSecond);
}

void DiggingAction::Begin() {
    MovementAbility::Begin();
    creature->HideBody();
    creature->DisableRigidbody();
    creature->speedController = speedController;
    if (creature->carrion) CreatureController::WipeAggressorsInformation(*creature->carrion);
    // The marker rides on the physics node, which keeps moving while the model is hidden.
    const auto& marker = Templates::get().diggingMarker;
    if (marker && creature->transform && !shownMarker_)
        shownMarker_ = &eng::instantiate(*marker, creature->transform.get());
}

bool DiggingAction::IsMovementAvailable() {
    return glm::length(creature->currentDirection) > 0;
}

void DiggingAction::Movement() {
    // Set anew on each step, so that a creature stopped for lack of stamina moves again once
    // CheckStamina passes.
    creature->speedController = speedController;
    if (!CheckStamina(movementCost)) creature->speedController = 0;
}

void DiggingAction::End() {
    MovementAbility::End();
    if (eng::SceneObject* m = shownMarker_.get()) eng::destroy(*m);
    shownMarker_ = nullptr;
    creature->ShowBody();
    creature->EnableRigidbody();
    creature->speedController = 1;
    // The body is back in the world by now and may be inside a wall. It is moved first, so that
    // TryDrown runs at the place where it ends up.
    Landing::SettleOnFreeGround(*creature);
    creature->TryDrown();
}
