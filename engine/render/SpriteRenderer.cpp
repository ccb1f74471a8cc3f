/*
 * Works out a sprite's quad: drawSize() picks its size, corners() places it in the world, and
 * worldBounds() boxes those corners.
 */
#include "engine/render/SpriteRenderer.hpp"

#include "engine/core/Node.hpp"

namespace eng {

glm::vec2 SpriteRenderer::drawSize() const {
    if (size.x > 0 && size.y > 0) return size;
    if (sprite) return sprite->worldSize();
    return {1, 1};
}

void SpriteRenderer::corners(glm::vec3 out[4]) const {
    const glm::vec2 s = drawSize();
    const glm::vec2 pivot = sprite ? sprite->pivot : glm::vec2(0.5f);
    // The pivot lands on the node's origin: size (2, 4) with pivot (0.5, 0) gives x from -1 to 1
    // and y from 0 to 4.
    const float x0 = -pivot.x * s.x, x1 = x0 + s.x, y0 = -pivot.y * s.y, y1 = y0 + s.y;
    const glm::mat4& m = node().localToWorld();
    const glm::vec2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (int i = 0; i < 4; ++i)
        out[i] = glm::vec3(m * glm::vec4(local[i], 0, 1));
}

Bounds SpriteRenderer::worldBounds() const {
    glm::vec3 c[4];
    corners(c);
    Bounds b = Bounds::empty();
    for (auto& p : c)
        b.encapsulate(p);
    return b;
}

}  // namespace eng
