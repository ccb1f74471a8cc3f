/*
 * Polls the axes, keys and controller buttons and calls the player directly, with no on-screen
 * button in between. start asks the world to destroy this component before it takes the player
 * reference.
 */
#include "menu/Keyboard.hpp"

#include <array>

#include <glm/geometric.hpp>

#include "core/Info.hpp"
#include "core/Library.hpp"
#include "engine/input/Input.hpp"
#include "play/creature/Player.hpp"

void Keyboard::start() {
    world().destroy(*this);
    player = Library::get().player;
}

void Keyboard::update() {
    if (Info::get().pause) return;
    Player* p = player.get();
    if (!p) return;
    const eng::Input& input = eng::input();
    glm::vec2 direction(input.getAxis("Horizontal"), input.getAxis("Vertical"));
    // Zero is kept out because normalizing it divides by zero; any other tilt becomes full length,
    // so half a tilt gives the same vector as a full one.
    if (direction != glm::vec2(0)) direction = glm::normalize(direction);
    p->Move(direction);
    static constexpr std::array<eng::Key, 4> keys{eng::Key::Q, eng::Key::Alpha2, eng::Key::E,
                                                  eng::Key::R};
    static constexpr std::array<const char*, 4> buttons{"A", "X", "Y", "B"};
    // ActiveAbility ignores a slot the creature does not have.
    for (int i = 0; i < 4; ++i)
        if (input.getKeyDown(keys[i])) p->ActiveAbility(i);
    for (int i = 0; i < 4; ++i)
        if (input.getButtonDown(buttons[i])) p->ActiveAbility(i);
}
