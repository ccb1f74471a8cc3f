#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.hpp"
#include "engine/render/RegisteredFlag.hpp"

namespace eng::ui {

// The root of a user interface drawn over the scene. Its children are placed in canvas units:
// a reference resolution (1920×1080) with the origin at the screen's centre, x to the right and
// y upwards. The scaler fits the reference to the screen by matching its width (0), its height
// (1) or a blend of both in log space, as the usual canvas scalers do.
class Canvas : public ComponentOf<Canvas> {
public:
    glm::vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0;  // 0 width, 1 height
    int sortingOrder = 0;          // higher canvases are drawn over lower ones

    // Screen pixels per canvas unit on a screen of the given size.
    float scaleFactor(glm::vec2 screen) const;
    // From the canvas's own space (its node's local space) to screen pixels, origin bottom-left.
    glm::mat4 canvasToScreen(glm::vec2 screen) const;
    glm::vec2 screenToCanvas(glm::vec2 screenPoint, glm::vec2 screen) const;
    glm::vec2 canvasToScreenPoint(glm::vec2 canvasPoint, glm::vec2 screen) const;
    // From a descendant's local space to screen pixels.
    glm::mat4 nodeToScreen(const Node& node, glm::vec2 screen) const;

    void onEnable() override;
    RegisteredFlag registered;  // bookkeeping of the UiSystem
};

}  // namespace eng::ui
