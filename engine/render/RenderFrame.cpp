/*
 * Appends a quad as two triangles, 0-1-2 and 0-2-3, which makes six vertices in one colour.
 */
#include "engine/render/RenderFrame.hpp"

namespace eng {

uint32_t RenderFrame::addQuad(const glm::vec3 p[4], const glm::vec2 uv[4], Color32 c) {
    const auto first = static_cast<uint32_t>(quadVertices.size());
    static constexpr int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order)
        quadVertices.push_back({p[i], uv[i], c});
    return first;
}

}  // namespace eng
