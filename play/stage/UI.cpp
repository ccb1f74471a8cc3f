/*
 * Turns the stage's numbers into bar fills. Begin takes the player from Library, so that must be
 * filled first; it draws only the DNA bar, and the other two wait for their update calls.
 */
#include "play/stage/UI.hpp"

#include <algorithm>

#include "core/Engine.hpp"
#include "core/Library.hpp"
#include "play/creature/Player.hpp"
#include "play/stage/Controller.hpp"

void UI::Bar::Set() {
    if (rectTransform) deltaSize = rectTransform->size;
}

void UI::visitRefs(eng::RefVisitor& v) {
    for (Bar* bar : {&dnaBar, &healthBar, &staminaBar}) {
        v(bar->rectTransform);
        v(bar->image);
    }
    v(player);
}

void UI::Begin() {
    player = Library::get().player;
    healthBar.Set();
    staminaBar.Set();
    dnaBar.Set();
    UpdateDnaBar();
}

void UI::UpdateBar(Bar& bar, float value, float max) {
    if (!bar.image) return;
    // A health of 30 out of 120 fills 0.25; a max of 0 or less skips the division and shows empty.
    const float fill = max > 0 ? value / max : 0.0f;
    // NaN compares false both ways: it reads as empty.
    bar.image->fillAmount = fill >= 0 ? std::min(fill, 1.0f) : 0.0f;
}

void UI::UpdateDnaBar() {
    // Without a controller the bar reads 0.
    const Controller* controller = Library::get().controller.get();
    UpdateBar(dnaBar, controller ? controller->DNA : 0.0f, 1);
}

void UI::UpdateHealthBar() {
    if (const Player* p = player.get()) UpdateBar(healthBar, p->health, p->maxHealth);
}

void UI::UpdateStaminaBar() {
    if (const Player* p = player.get()) UpdateBar(staminaBar, p->stamina, Engine::maxStamina);
}
