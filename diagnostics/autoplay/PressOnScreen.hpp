#pragma once
#include <glm/vec4.hpp>

#include "engine/core/Node.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Canvas.hpp"

namespace diagnostics {

// One step of a press as a person makes it, with the primary button over the centre of a node
// of the canvas: step 0 moves the pointer there and presses, step 1 lets go, other steps wait.
inline void pressOnScreen(eng::Input& input, const eng::ui::Canvas& canvas, const eng::Node& node,
                          int step) {
    const glm::vec2 screen(input.screenWidth(), input.screenHeight());
    const glm::vec4 p = canvas.nodeToScreen(node, screen) * glm::vec4(0, 0, 0, 1);
    eng::InputEvent e;
    e.position = {p.x, p.y};
    e.id = 0;  // the primary button
    if (step == 0) {
        e.type = eng::InputEvent::Type::MouseMove;
        input.queue(e);
        e.type = eng::InputEvent::Type::MouseDown;
        input.queue(e);
    } else if (step == 1) {
        e.type = eng::InputEvent::Type::MouseUp;
        input.queue(e);
    }
}

}  // namespace diagnostics
