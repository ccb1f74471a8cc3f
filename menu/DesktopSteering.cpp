/*
 * Turns the two input axes into one steering vector of length 1 at most, which a touch replaces
 * whole rather than adding to.
 */
#include "menu/DesktopSteering.hpp"

#include <glm/geometric.hpp>

#include "core/Info.hpp"
#include "engine/input/Input.hpp"

glm::vec2 DesktopSteering::Direction(const eng::Input& input) {
    if (Info::get().pause || Info::get().gameOver) return {0, 0};
    const glm::vec2 axes(input.getAxis("Horizontal"), input.getAxis("Vertical"));
    // Axes (1, 1) measure about 1.41 and come out as (0.71, 0.71); (0.5, 0) passes unchanged.
    const float length = glm::length(axes);
    // Two keys at once (a diagonal) add up to more than 1.
    return length > 1 ? axes / length : axes;
}

glm::vec2 DesktopSteering::Merge(glm::vec2 touchDirection, const eng::Input& input) {
    if (touchDirection != glm::vec2(0)) return touchDirection;
    return Direction(input);
}
