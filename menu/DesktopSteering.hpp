#pragma once
#include <glm/vec2.hpp>

namespace eng {
class Input;
}

// Steering from the keyboard and a game controller, for players at a desk: the arrows, WASD and
// the left stick (the axes "Horizontal" and "Vertical"). Both touch schemes read it, so every
// scheme steers with them and the player's Move is still called once a frame.
struct DesktopSteering {
    // The axes as a direction of length at most 1: keys give a unit vector, a half-tilted stick
    // a shorter one. (0, 0) while the game is paused or the stage is over.
    static glm::vec2 Direction(const eng::Input& input);

    // The touch's direction when it steers (is not zero), else the keys' and the stick's.
    static glm::vec2 Merge(glm::vec2 touchDirection, const eng::Input& input);
};
