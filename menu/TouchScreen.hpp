#pragma once
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Core.hpp"
#include "engine/render/Sprite.hpp"

class Player;

// The floating touch pad of control type 0, and the set-up of the four ability buttons for
// every control type. Before the first frame it gives each button the picture of its ability
// and destroys the buttons beyond the creature's abilities; then it stays only for control
// type 0. Each frame it hands the player one direction: the pad's, or the keys' and the stick's
// when the pad does not steer.
class TouchScreen : public eng::ComponentOf<TouchScreen> {
public:
    eng::Ref<Player> player;
    eng::Ref<eng::Node> pad;              // the knob; its parent is the pad group
    eng::Ref<eng::Node> buttonsParent;    // the ability buttons, children 0 to 3
    std::vector<eng::SpritePtr> sprites;  // one picture per ability, named like it
    bool istnieje = false;
    glm::vec3 pozycjaDotyk{0};

    // The first sprite with that name, or null.
    eng::SpritePtr GetSprite(std::string_view name) const;
    // Moves the knob for a canvas position and returns the steering vector.
    glm::vec2 RuchGalka(glm::vec3 position);

    void start() override;
    void update() override;
    void visitRefs(eng::RefVisitor& v) override;
};
