#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Core.hpp"

namespace content {

// A camera rig for looking at a map: arrows / WASD or a mouse drag pan, the wheel zooms
// (the height above the ground), kept inside the given area.
class FreeCamera : public eng::ComponentOf<FreeCamera> {
public:
    glm::vec2 areaMin{0.0f};
    glm::vec2 areaMax{256.0f};
    float height = 40;  // distance above the ground plane
    float minHeight = 8;
    float maxHeight = 400;
    float panSpeed = 1.0f;  // screen heights per second

    void update() override;

private:
    glm::vec2 lastPointer_{0.0f};
    bool dragging_ = false;
};

}  // namespace content
