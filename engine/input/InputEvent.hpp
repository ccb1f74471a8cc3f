#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "engine/input/Key.hpp"

namespace eng {

// One change of input state in engine terms, as every backend produces it. Positions are screen
// pixels with the origin at the bottom-left corner, y upwards.
struct InputEvent {
    enum class Type {
        TouchDown,    // id, position
        TouchMove,    // id, position
        TouchUp,      // id, position
        TouchCancel,  // id
        MouseDown,    // button (0 primary, 1 secondary, 2 middle), position
        MouseUp,      // button, position
        MouseMove,    // position
        Wheel,        // position holds the scroll amount (x right, y away from the user)
        KeyDown,      // key
        KeyUp,        // key
        Axis,         // name ("Horizontal" or "Vertical"), value in [-1, 1], dead zone applied
        ButtonDown,   // name ("A", "X", "Y", "B", "Back")
        ButtonUp,     // name
        ScreenSize,   // position holds the new width and height
        ReleaseAll,   // focus lost: every key, button and stick lets go, touches are cancelled
        FileDrop,     // name holds the path of a file dropped on the window
    };
    Type type = Type::KeyDown;
    int id = 0;
    glm::vec2 position{0};
    Key key = Key::Unknown;
    std::string name;
    float value = 0;
};

}  // namespace eng
