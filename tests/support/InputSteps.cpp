/*
 * Builds input events and plays them as a player would, letting frames pass between them through
 * the frames_ callback, so that the world sees each press and release in a frame of its own.
 */
#include "tests/support/InputSteps.hpp"

namespace hatchling::test {

using Type = eng::InputEvent::Type;

eng::InputEvent keyEvent(eng::Key key, bool down) {
    eng::InputEvent e;
    e.type = down ? Type::KeyDown : Type::KeyUp;
    e.key = key;
    return e;
}

eng::InputEvent pointerEvent(Type type, glm::vec2 at, int id) {
    eng::InputEvent e;
    e.type = type;
    e.id = id;
    e.position = at;
    return e;
}

eng::InputEvent padEvent(const std::string& button, bool down) {
    eng::InputEvent e;
    e.type = down ? Type::ButtonDown : Type::ButtonUp;
    e.name = button;
    return e;
}

eng::InputEvent axisEvent(const std::string& axis, float value) {
    eng::InputEvent e;
    e.type = Type::Axis;
    e.name = axis;
    e.value = value;
    return e;
}

eng::InputEvent screenSizeEvent(int width, int height) {
    eng::InputEvent e;
    e.type = Type::ScreenSize;
    // The size travels in the position field, width as x and height as y.
    e.position = {width, height};
    return e;
}

void InputSteps::press(eng::Key key) {
    for (bool down : {true, false}) {
        // The parameter hides the method of the same name, hence this->.
        this->key(key, down);
        frames_(1);
    }
}

void InputSteps::pressPad(const std::string& button) {
    for (bool down : {true, false}) {
        pad(button, down);
        frames_(1);
    }
}

void InputSteps::click(glm::vec2 at, int framesAfter) {
    // The pointer arrives a frame before the button goes down, so hovering is handled first.
    pointer(Type::MouseMove, at);
    frames_(1);
    pointer(Type::MouseDown, at);
    frames_(1);
    pointer(Type::MouseUp, at);
    frames_(framesAfter);
}

}  // namespace hatchling::test
