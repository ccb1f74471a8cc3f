#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Core.hpp"

// The camera that follows the player's creature over the map, keeping its own depth.
class CameraController : public eng::ComponentOf<CameraController> {
public:
    void SetPosition(glm::vec3 position) {
        const glm::vec3 p = node().position();
        node().setPosition({position.x, position.y, p.z});
    }
};
