#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Core.hpp"

namespace eng {
class Input;
}

// The floating pad shared by the steering pad and the pad that only shows its knob. Positions
// are canvas units of the 1920 × 1080 reference canvas, origin at the screen centre, y upwards.
//
// The knob's parent is the pad group, shown only while the pad is open; the group's first child
// is the base. Both are placed in the group's space, which is the canvas's.
struct TouchPad {
    // Only a touch that begins at canvas x up to this opens the pad: the right of the screen
    // holds the ability buttons.
    static constexpr float openLimit = 370;
    static constexpr float reach = 120;    // farthest the knob moves from the pad's origin, times
                                           // the knob's own scale (the interface's size)
    static constexpr float deadZone = 20;  // a finger this close to the origin steers nothing

    // The canvas position of a screen point (pixels, origin bottom-left), through the main
    // camera's viewport; without a camera through the Input's screen size.
    static glm::vec3 CanvasPosition(const eng::Input& input, glm::vec2 screenPoint);

    // Puts the knob at p, pulled back onto the circle of reach around origin when farther, and
    // returns the steering vector (length at most 1). A null knob only computes.
    static glm::vec2 MoveKnob(eng::Node* knob, glm::vec3 origin, glm::vec3 p);

    // One frame of the pad over the current touches: opens it for a touch that begins in the
    // allowed area, steers with the first moving or still touch, closes it when none is left.
    // Every touch is skipped while the game is paused or the stage is over. Returns the
    // steering vector, (0, 0) when nothing steers.
    static glm::vec2 Frame(const eng::Input& input, eng::Node* knob, bool& istnieje,
                           glm::vec3& pozycjaDotyk);
};
