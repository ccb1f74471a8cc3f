#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Core.hpp"

class Creature;

namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

namespace content {

// A condition on the player's creature that the HUD names, with the seconds it has left (less
// than 0 when that is not known ahead).
struct Status {
    enum class Kind { Poison, Stun, Web, Water, Hidden };
    Kind kind;
    float secondsLeft = -1;
};

// The conditions on a creature now, in a fixed order: poison, stun, web, over water with no
// way to swim (it drowns where it comes down), hidden by camouflage.
std::vector<Status> statusesOf(Creature& creature);

// The chip's words: "Poison 4s", "Stunned 0.6s", "Water"...
std::string statusText(const Status& status);

// A column of chips under the HUD's bars, one per condition on the player's creature, each an
// icon drawn in code (a drop, a star, a web, a wave, an eye) and its name with the time left.
class StatusHud : public eng::ComponentOf<StatusHud> {
public:
    static constexpr int slots = 5;
    static constexpr float chipWidth = 290, chipHeight = 62, chipGap = 12;

    // Builds the column under the bars panel (its left edge on the panel's, below it).
    static StatusHud& Build(eng::World& world, eng::SceneObject& barsPanel);

    void update() override;
    void visitRefs(eng::RefVisitor& v) override;

private:
    struct Chip {
        eng::Ref<eng::SceneObject> object;
        eng::Ref<eng::ui::Image> icon;
        eng::Ref<eng::ui::Text> text;
    };
    std::array<Chip, slots> chips_{};
};

}  // namespace content
