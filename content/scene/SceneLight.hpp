#pragma once

#include "engine/core/Color.hpp"

#include <glm/vec3.hpp>

namespace eng {
class World;
class Light;
}  // namespace eng

namespace content {

// The one sun of a scene: where it shines from (Euler angles in degrees), its colour and
// strength, and the light every surface gets even in shade.
struct SunLight {
    glm::vec3 euler{0, 0, 0};
    eng::Color color{1, 1, 1, 1};
    float intensity = 1;
    eng::Color ambient{0.45f, 0.45f, 0.5f, 1};
};

// Puts the sun into the world as an object named "Light".
eng::Light& addSunLight(eng::World& w, const SunLight& sun);

}  // namespace content
