#pragma once
#include <array>

#include "engine/core/Core.hpp"
#include "menu/AbilityButtons.hpp"

class Ability;
class Creature;

namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui

namespace content {

class RingGauge;

// What each ability button shows of its ability beside its picture: greyed, with the stamina
// it needs on the face, while the stamina bar cannot pay for a start, and a ring round the rim
// that fills as the stamina comes back; a short sweep of the ring after each start; a lit rim
// while the ability runs. It only shows: a press still goes to the ability, which decides.
class AbilityReadiness : public eng::ComponentOf<AbilityReadiness> {
public:
    eng::Ref<eng::Node> buttonsParent;

    // The stamina an ability needs before it may start: its start cost and the surplus it keeps.
    static float Needed(const Ability& ability);
    // Whether the creature's stamina pays for a start now (a bomb that is out needs none).
    static bool Affordable(const Ability& ability, const Creature& creature);

    static constexpr float sweepSeconds = 0.45f;

    void start() override;
    void update() override;
    void visitRefs(eng::RefVisitor& v) override;

private:
    struct Face {
        eng::Ref<eng::ui::Button> button;
        eng::Ref<RingGauge> ring;
        eng::Ref<eng::SceneObject> costTag;
        eng::Ref<eng::ui::Text> cost;
        int uses = 0;
        float sweep = 1;  // 0 when just started, 1 when the sweep is over
        int shown = -1;   // the state last shown, so colours are set only on a change
    };
    std::array<Face, AbilityButtons::count> faces_{};
};

}  // namespace content
