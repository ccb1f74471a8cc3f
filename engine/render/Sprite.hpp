#pragma once
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Texture.hpp"

namespace eng {

// A region of a texture drawn as a quad: in the world by a SpriteRenderer, on the canvas by an
// Image. rect is in texture pixels (x, y from the bottom-left, width, height).
struct Sprite {
    std::string name;
    TexturePtr texture;
    glm::vec4 rect{0, 0, 0, 0};
    glm::vec2 pivot{0.5f, 0.5f};  // 0..1 of the rect
    float pixelsPerUnit = 100;

    // Texture coordinates of the rect's corners: (u0, v0, u1, v1).
    glm::vec4 uvRect() const {
        if (!texture) return {0, 0, 1, 1};
        const float w = static_cast<float>(texture->width()),
                    h = static_cast<float>(texture->height());
        return {rect.x / w, rect.y / h, (rect.x + rect.z) / w, (rect.y + rect.w) / h};
    }
    glm::vec2 worldSize() const { return glm::vec2(rect.z, rect.w) / pixelsPerUnit; }
};

using SpritePtr = std::shared_ptr<Sprite>;

// A sprite showing the whole texture.
inline SpritePtr makeSprite(TexturePtr texture, float pixelsPerUnit = 100, std::string name = {}) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    if (texture)
        s->rect = {0, 0, static_cast<float>(texture->width()),
                   static_cast<float>(texture->height())};
    s->texture = std::move(texture);
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
}

}  // namespace eng
