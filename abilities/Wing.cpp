/*
 * Lifts a creature off the ground, flies it at its own speed and brings it down again. Begin
 * switches off the body's physics and legs, and End undoes this on its second call, after the
 * descent. The fellDown flag tells the two calls apart, and Begin must reset it for each flight.
 */
#include "abilities/Wing.hpp"

#include "abilities/Landing.hpp"
#include "core/Engine.hpp"
#include "core/Main.hpp"
#include "play/creature/Creature.hpp"
#include "play/enemy/CreatureController.hpp"
#include "play/food/Carrion.hpp"

Wing::Values Wing::ValuesAt(int level) {
    Values v;
    v.costPerSecond = 25.0f - 5.0f * static_cast<float>(AmountAt(level, {0, 1, 3}));
    v.speed = 1.0f + 0.25f * static_cast<float>(AmountAt(level, {4}));
    v.invisibility = level > 2;
    return v;
}

Wing::Wing(Creature& owner, int lvl) : MovementAbility(owner, lvl) {
    const Values v = ValuesAt(level);
    startCost = v.startCost;
    requiredSurplus = v.requiredSurplus;
    SetMovementCost(v.costPerSecond);
    speed = v.speed;
    invisibility = v.invisibility;
    if (creature->model)
        for (eng::Animation* a :
             Main::GetAllChildrenWithTag<eng::Animation>(*creature->model, "Wing"))
            if (a) animations.emplace_back(a);
    PlayWings(false);
    // Saved after SetMovementCost has run, because the descent sets the live cost to zero.
    savedMovementCost = movementCost;
}

void Wing::PlayWings(bool flying) {
    for (auto& a : animations) {
        if (!a) continue;
        if (flying && a->hasClip("fly"))
            a->play("fly");
        else
            a->play();
    }
}

void Wing::Begin() {
    MovementAbility::Begin();
    creature->DisableRigidbody();
    creature->StopLegsAnimation();
    // No ability is passed on the way up; End passes this object for the descent, whose finish
    // calls End again.
    creature->LiftBody(-height, nullptr);
    creature->speedController = speed;
    if (invisibility && creature->carrion)
        CreatureController::WipeAggressorsInformation(*creature->carrion);
    fellDown = false;
    PlayWings(true);
}

void Wing::End() {
    if (!fellDown) {
        movementCost = 0;
        fellDown = true;
        creature->LiftBody(Engine::beginningHeight, this);
        return;
    }
    MovementAbility::End();
    creature->EnableRigidbody();
    creature->StartLegsAnimation();
    movementCost = savedMovementCost;
    creature->speedController = 1;
    PlayWings(false);
    // Settling may move the body, so the drowning test follows it and judges the final place.
    Landing::SettleOnFreeGround(*creature);
    creature->TryDrown();
}
