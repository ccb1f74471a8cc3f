/*
 * Asks the current world for its screen size, with fixed fallback numbers when no world is
 * current.
 */
#include "engine/render/Screen.hpp"

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"

namespace eng {

int Screen::width() {
    const World* w = World::current();
    return w ? screenSize(*w).x : 1920;
}

int Screen::height() {
    const World* w = World::current();
    return w ? screenSize(*w).y : 1080;
}

}  // namespace eng
