/*
 * Turns an image into at most one textured quad: filledRect cuts the rectangle and UVs, then build
 * moves the corners to screen pixels.
 */
#include "engine/ui/Image.hpp"

#include <algorithm>

#include "engine/core/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace eng::ui {

void Image::filledRect(glm::vec4& rect, glm::vec4& uv) const {
    rect = localRectOf(object());
    uv = sprite ? sprite->uvRect() : glm::vec4(0, 0, 1, 1);
    if (type != Type::Filled) return;
    const float f = std::clamp(fillAmount, 0.0f, 1.0f);
    // Index 0/2 are x min/max, 1/3 y min/max; the kept side is the origin's.
    const int lo = fillMethod == FillMethod::Horizontal ? 0 : 1, hi = lo + 2;
    // Rectangle and UVs are cut by the same fraction, so the sprite is cropped, not squeezed. For
    // x from -50 to 50 and a fill of 0.25, origin 0 keeps -50 to -25 and any other origin 25 to
    // 50.
    if (fillOrigin == 0) {
        rect[hi] = rect[lo] + (rect[hi] - rect[lo]) * f;
        uv[hi] = uv[lo] + (uv[hi] - uv[lo]) * f;
    } else {
        rect[lo] = rect[hi] - (rect[hi] - rect[lo]) * f;
        uv[lo] = uv[hi] - (uv[hi] - uv[lo]) * f;
    }
}

void Image::build(UiSystem&, const glm::mat4& toScreen, float alpha,
                  std::vector<UiQuad>& out) const {
    glm::vec4 r, uv;
    filledRect(r, uv);
    // A fill of 0 or an empty rectangle adds no quad.
    if (r.z <= r.x || r.w <= r.y) return;
    UiQuad q;
    const glm::vec2 local[4] = {{r.x, r.y}, {r.z, r.y}, {r.z, r.w}, {r.x, r.w}};
    for (int i = 0; i < 4; ++i)
        q.corners[i] = glm::vec3(toScreen * glm::vec4(local[i], 0, 1));
    q.uv[0] = {uv.x, uv.y};
    q.uv[1] = {uv.z, uv.y};
    q.uv[2] = {uv.z, uv.w};
    q.uv[3] = {uv.x, uv.w};
    q.color = toColor32({color.r, color.g, color.b, color.a * alpha});
    q.texture = sprite && sprite->texture ? sprite->texture.get() : nullptr;
    out.push_back(q);
}

}  // namespace eng::ui
