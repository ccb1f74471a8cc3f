/*
 * Extends Creature's actions with their effects on the stage. Moving, eating and changes of health
 * or stamina first run Creature's own step, then tell the camera, the enemies' area, the stage
 * controller or the HUD. While ui is null, bar updates are skipped; Begin fetches it.
 */
#include "play/creature/Player.hpp"

#include "core/Engine.hpp"
#include "core/Library.hpp"
#include "play/creature/Ability.hpp"
#include "play/creature/CreatureLoader.hpp"
#include "play/enemy/CreatureController.hpp"
#include "play/stage/CameraController.hpp"
#include "play/stage/Controller.hpp"
#include "play/stage/UI.hpp"

void Player::visitRefs(eng::RefVisitor& v) {
    Creature::visitRefs(v);
    v(audioSource);
    v(cameraController);
    v(creatureController);
    v(ui);
}

void Player::Begin() {
    ui = Library::get().ui;
    CreatureLoader::Fill(*this, true);
}

void Player::Move(glm::vec2 direction) {
    Creature::Move(direction);
    if (cameraController) cameraController->SetPosition(GetPosition());
    if (creatureController) creatureController->SetPosition(GetPosition());
    // The legs are left alone while a movement ability drives them or the creature swims;
    // otherwise they walk or stop with the current direction.
    const bool legsDriven = movementAbility && movementAbility->IsControllingLegs();
    if (legsDriven || swimming) return;
    if (currentDirection != glm::vec2(0))
        StartLegsAnimation();
    else
        StopLegsAnimation();
}

void Player::PlaySound() {
    if (audioSource) audioSource->play();
}

void Player::Eat(Food food, float foodSize) {
    Creature::Eat(food, foodSize);
    if (Library::get().controller) Library::get().controller->SetDNA(foodSize * Engine::dnaPerUnit);
    if (ui) ui->UpdateDnaBar();
}

// Creature::Death is not called here; only the defeat is reported.
void Player::Death() {
    if (Library::get().controller) Library::get().controller->Defeat();
}

void Player::SetHealth(float value) {
    Creature::SetHealth(value);
    if (ui) ui->UpdateHealthBar();
}

void Player::SetStamina(float value) {
    Creature::SetStamina(value);
    if (ui) ui->UpdateStaminaBar();
}
