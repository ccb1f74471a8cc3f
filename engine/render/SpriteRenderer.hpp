#pragma once
#include <glm/vec2.hpp>

#include "engine/render/Renderer.hpp"
#include "engine/render/Sprite.hpp"

namespace eng {

// Draws a sprite as a blended quad in its node's x-y plane, facing a camera that looks along +z.
class SpriteRenderer : public ComponentOf<SpriteRenderer, Renderer> {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(SpritePtr sprite, Color color = {})
        : sprite(std::move(sprite)), color(color) {}

    SpritePtr sprite;
    Color color;
    // World size of the quad before the node's scale; zero takes the sprite's own size.
    glm::vec2 size{0, 0};
    bool flipX = false;
    bool flipY = false;

    glm::vec2 drawSize() const;
    // The quad's corners in world space: bottom-left, bottom-right, top-right, top-left.
    void corners(glm::vec3 out[4]) const;
    Bounds worldBounds() const override;
};

}  // namespace eng
