/*
 * Runs the shared pad logic on its own open flag and origin, and drops the steering vector that
 * comes back.
 */
#include "menu/VirtualJoystick.hpp"

#include "engine/input/Input.hpp"
#include "menu/TouchPad.hpp"

glm::vec2 VirtualJoystick::RuchGalka(glm::vec3 position) {
    return TouchPad::MoveKnob(pad.get(), pozycjaDotyk, position);
}

void VirtualJoystick::update() {
    TouchPad::Frame(eng::input(), pad.get(), istnieje, pozycjaDotyk);
}
