/*
 * Runs a timed sonar by switching a HUD panel on and off. The constructor makes the panel and
 * links it to this object; Begin shows it, which starts the countdown in SonarController, and that
 * countdown calls End to hide it again.
 */
#include "abilities/Sonar.hpp"
#include "core/Templates.hpp"

#include "abilities/SonarController.hpp"
#include "core/Info.hpp"
#include "core/Main.hpp"
#include "play/creature/Creature.hpp"

namespace {
constexpr int sonarCostUpgrades[] = {1};
constexpr int sonarDurationUpgrades[] = {0, 2, 4};
constexpr int sonarFoodUpgrades[] = {3};
}  // namespace

Sonar::Values Sonar::ValuesAt(int level) {
    Values v;
    v.startCost = 45.0f - 10.0f * static_cast<float>(AmountAt(level, sonarCostUpgrades));
    v.duration = 4 + 2 * AmountAt(level, sonarDurationUpgrades);
    v.plantEater = AmountAt(level, sonarFoodUpgrades) > 0;
    return v;
}

Sonar::Sonar(Creature& owner, int lvl) : Ability(owner, lvl) {
    const Values v = ValuesAt(level);
    startCost = v.startCost;
    requiredSurplus = v.requiredSurplus;
    duration = v.duration;
    plantEater = v.plantEater;
    // The panel belongs on the player's HUD: an enemy's sonar (or one made where there is no
    // HUD, as in the menu's gallery) makes none.
    const auto& sonarController = Templates::get().sonarController;
    if (creature->IsEnemy() || !Info::get().canvas || !sonarController) return;
    eng::Node& panel = Main::CanvasChildNew(*Info::get().canvas, *sonarController);
    panel.setSiblingIndex(0);
    // The panel is switched off before its controller learns of the sonar. Enabling it without a
    // sonar starts no countdown, so the first countdown belongs to the first Begin.
    panel.object().setActive(false);
    gameObject = &panel.object();
    if (auto* c = Controller()) c->Begin(*this);
}

SonarController* Sonar::Controller() const {
    return gameObject ? gameObject->getComponent<SonarController>() : nullptr;
}

bool Sonar::Check() {
    // The panel test comes first, so an object without one is refused before the common checks.
    if (!gameObject) return false;
    return Ability::Check();
}

void Sonar::Begin() {
    Ability::Begin();
    if (gameObject) gameObject->setActive(true);
}

// Refuses at all times; the usual end is SonarController::Duration calling End after the fade.
bool Sonar::Cancel() {
    return false;
}

void Sonar::End() {
    Ability::End();
    if (gameObject) gameObject->setActive(false);
}
