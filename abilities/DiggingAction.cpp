/*
 * Moves the creature underground. Begin hides the body, takes it out of physics and shows the
 * marker; End undoes this and then finds the creature a place to stand. Movement sets the speed
 * and pays for it.
 */
#include "abilities/DiggingAction.hpp"

#include <glm/geometric.hpp>

#include "abilities/Landing.hpp"
#include "engine/core/World.hpp"
#include "play/creature/Creature.hpp"
#include "play/enemy/CreatureController.hpp"
#include "play/food/Carrion.hpp"

DiggingAction::DiggingAction(Creature& owner, int lvl) : MovementAbility(owner, lvl) {
    startCost = 0;
    requiredSurplus = 0;
    // Speed factor 0.5, then 0.7 from level 2 and 0.9 from level 5.
    speedController = 0.5f + 0.2f * static_cast<float>(GetAmount({1, 4}));
    SetMovementCost(15.0f - 5.0f * static_cast<float>(GetAmount({3})));
}

void DiggingAction::Begin() {
    MovementAbility::Begin();
    creature->HideBody();
    creature->DisableRigidbody();
    creature->speedController = speedController;
    if (creature->carrion) CreatureController::WipeAggressorsInformation(*creature->carrion);
    // The marker rides on the physics node, which keeps moving while the model is hidden.
    if (marker && creature->transform && !shownMarker_)
        shownMarker_ = &eng::instantiate(*marker, creature->transform.get());
}

bool DiggingAction::IsMovementAvailable() {
    return glm::length(creature->currentDirection) > 0;
}

void DiggingAction::Movement() {
    creature->speedController = speedController;
    // Unlike the base version this does not end the ability. The speed is set anew on each call,
    // so movement resumes once stamina suffices.
    if (!CheckStamina(movementCost)) creature->speedController = 0;
}

void DiggingAction::End() {
    MovementAbility::End();
    if (eng::SceneObject* m = shownMarker_.get()) eng::destroy(*m);
    // Begin makes a marker only when none is held, so the next dig depends on this.
    shownMarker_ = nullptr;
    creature->ShowBody();
    creature->EnableRigidbody();
    creature->speedController = 1;
    // Settling may move the creature, so the drowning test comes after it.
    Landing::SettleOnFreeGround(*creature);
    creature->TryDrown();
}
