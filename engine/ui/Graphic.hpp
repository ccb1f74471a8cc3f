#pragma once
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/render/RenderFrame.hpp"

namespace eng::ui {

class UiSystem;

// Quads of one graphic in screen pixels, ready for the overlay.
struct UiQuad {
    glm::vec3 corners[4];  // bottom-left, bottom-right, top-right, top-left
    glm::vec2 uv[4];
    Color32 color;
    const Texture* texture = nullptr;
};

// Something drawn on a canvas, and a target of the hit test when raycastTarget is set.
class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    // Appends this graphic's quads; toScreen maps the node's local space to screen pixels and
    // alpha is the groups' product.
    virtual void build(UiSystem& ui, const glm::mat4& toScreen, float alpha,
                       std::vector<UiQuad>& out) const = 0;
};

}  // namespace eng::ui
