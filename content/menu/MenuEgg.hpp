#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Core.hpp"

namespace eng {
class Animation;
}

namespace content {

// The egg "Jajo" on its nest at `at` (on the ground): a speckled shell of two halves that meet
// along a zigzag crack, a mesh collider for taps, and an Animation with a gentle "wobble" that
// repeats and the "birth" clip that shakes it harder and throws off the top half.
eng::Animation& buildEgg(eng::World& world, glm::vec3 at);

}  // namespace content
