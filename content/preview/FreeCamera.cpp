#include "content/preview/FreeCamera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.hpp"

namespace content {

void FreeCamera::update() {
    eng::Input& in = eng::input();
    eng::Node& n = node();
    glm::vec3 p = n.position();
    const float dt = world().time().unscaledDeltaTime;
    // Roughly what one screen height covers at this height with a 60 degree view.
    const float view = height * 1.15f;

    p.x += in.getAxis("Horizontal") * panSpeed * view * dt;
    p.y += in.getAxis("Vertical") * panSpeed * view * dt;

    const glm::vec2 pointer = in.pointerPosition();
    if (in.getMouseButtonDown(0)) dragging_ = true;
    if (!in.getMouseButton(0)) dragging_ = false;
    if (dragging_ && in.screenHeight() > 0) {
        // The ground under the pointer stays under it.
        const glm::vec2 d = (pointer - lastPointer_) * (view / float(in.screenHeight()));
        p.x -= d.x;
        p.y -= d.y;
    }
    lastPointer_ = pointer;

    const float wheel = in.scrollDelta().y;
    if (wheel != 0) height = std::clamp(height * std::pow(0.85f, wheel), minHeight, maxHeight);

    p.x = std::clamp(p.x, areaMin.x, areaMax.x);
    p.y = std::clamp(p.y, areaMin.y, areaMax.y);
    p.z = -height;
    n.setPosition(p);
}

}  // namespace content
