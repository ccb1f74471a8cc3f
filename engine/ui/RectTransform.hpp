#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Component.hpp"

namespace eng::ui {

class Canvas;

// The size of a user-interface node, in canvas units (a 1920×1080 reference canvas). The node's
// local position places its pivot; the rectangle spans size around it.
class RectTransform : public ComponentOf<RectTransform> {
public:
    RectTransform() = default;
    explicit RectTransform(glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f})
        : size(size), pivot(pivot) {}

    glm::vec2 size{100, 100};
    glm::vec2 pivot{0.5f, 0.5f};

    // The rectangle in the node's own space: (xMin, yMin, xMax, yMax).
    glm::vec4 localRect() const {
        const glm::vec2 lo = -pivot * size;
        return {lo.x, lo.y, lo.x + size.x, lo.y + size.y};
    }
};

// The rectangle of any object: its RectTransform's, or 100×100 around the node without one.
glm::vec4 localRectOf(const SceneObject& object);

}  // namespace eng::ui
