#pragma once
#include "engine/core/Core.hpp"

// The HUD bars. The creature tells it whenever its health, stamina or DNA changes; until the
// HUD is drawn it only counts the calls, so tests can see them.
class UI : public eng::ComponentOf<UI> {
public:
    int dnaUpdates = 0;
    int healthUpdates = 0;
    int staminaUpdates = 0;

    void UpdateDnaBar() { ++dnaUpdates; }
    void UpdateHealthBar() { ++healthUpdates; }
    void UpdateStaminaBar() { ++staminaUpdates; }
};
