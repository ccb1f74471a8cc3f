#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Core.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

class Player;

// The HUD bars: DNA, health and stamina, each a fill image. The player's creature tells it
// whenever its health or stamina changes, and its eating whenever the DNA does.
class UI : public eng::ComponentOf<UI> {
public:
    struct Bar {
        eng::Ref<eng::ui::RectTransform> rectTransform;
        eng::Ref<eng::ui::Image> image;  // its fill amount shows the value
        glm::vec2 deltaSize{0};

        // Records the rectangle's current size.
        void Set();
    };

    Bar dnaBar;
    Bar healthBar;
    Bar staminaBar;
    eng::Ref<Player> player;

    void Begin();
    // Fill = value / max, kept within 0..1; a bar with no sensible maximum shows empty.
    void UpdateBar(Bar& bar, float value, float max);
    void UpdateDnaBar();
    void UpdateHealthBar();
    void UpdateStaminaBar();

    void visitRefs(eng::RefVisitor& v) override;
};
