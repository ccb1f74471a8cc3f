/*
 * Converts between canvas units and screen pixels, with one uniform scale and the origin moved to
 * the screen's centre.
 */
#include "engine/ui/Canvas.hpp"

#include <cmath>

#include <glm/ext/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Node.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/UiSystem.hpp"

namespace eng::ui {

float Canvas::scaleFactor(glm::vec2 screen) const {
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1;
    // Reference 1920×1080 on a 3840×1080 screen: logW is 1 and logH 0, so a match of 0 gives 2, 1
    // gives 1, and 0.5 gives about 1.41.
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    const float m = matchWidthOrHeight < 0 ? 0 : (matchWidthOrHeight > 1 ? 1 : matchWidthOrHeight);
    return std::pow(2.0f, logW + (logH - logW) * m);
}

glm::mat4 Canvas::canvasToScreen(glm::vec2 screen) const {
    const float s = scaleFactor(screen);
    glm::mat4 m = glm::translate(glm::mat4(1), glm::vec3(screen * 0.5f, 0));
    return glm::scale(m, glm::vec3(s, s, 1));
}

glm::vec2 Canvas::screenToCanvas(glm::vec2 p, glm::vec2 screen) const {
    return (p - screen * 0.5f) / scaleFactor(screen);
}

glm::vec2 Canvas::canvasToScreenPoint(glm::vec2 p, glm::vec2 screen) const {
    return p * scaleFactor(screen) + screen * 0.5f;
}

glm::mat4 Canvas::nodeToScreen(const Node& n, glm::vec2 screen) const {
    // Read right to left: node to world, world to canvas, canvas to pixels.
    return canvasToScreen(screen) * node().worldToLocal() * n.localToWorld();
}

void Canvas::onEnable() {
    // Enabling again must not add the canvas twice.
    if (registered) return;
    if (auto* ui = world().system<UiSystem>()) ui->add(*this);
}

}  // namespace eng::ui
