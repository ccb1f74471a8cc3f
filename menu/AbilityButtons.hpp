#pragma once
#include <array>

#include "engine/core/Core.hpp"

namespace eng::ui {
class Button;
}

// The press handling of the four ability buttons of the HUD (children 0 to 3 of buttonsParent):
// pressing button i triggers the player's ability i. At a desk the keys 1 to 4 and the
// controller's A, X, Y and B press the buttons themselves, so a key shows on its button and
// takes the same path as a tap.
class AbilityButtons : public eng::ComponentOf<AbilityButtons> {
public:
    static constexpr int count = 4;

    eng::Ref<eng::Node> buttonsParent;

    // Triggers ability index of the player, unless the game is paused, the stage is over or
    // the player is gone.
    static void Press(int index);

    void start() override;
    void update() override;
    void visitRefs(eng::RefVisitor& v) override;

private:
    std::array<eng::Ref<eng::ui::Button>, count> buttons_{};
    std::array<bool, count> held_{};
};
