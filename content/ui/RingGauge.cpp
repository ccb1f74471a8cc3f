/*
 * Draws a ring filled clockwise from the top as a strip of flat-coloured quads, rebuilt from fill,
 * width and colour on each call.
 */
#include "content/ui/RingGauge.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace content {

void RingGauge::build(eng::ui::UiSystem&, const glm::mat4& toScreen, float alpha,
                      std::vector<eng::ui::UiQuad>& out) const {
    const float f = std::clamp(fill, 0.0f, 1.0f);
    if (f <= 0) return;
    const glm::vec4 r = eng::ui::localRectOf(object());
    const glm::vec2 centre{(r.x + r.z) * 0.5f, (r.y + r.w) * 0.5f};
    const float outer = std::min(r.z - r.x, r.w - r.y) * 0.5f;
    // A width beyond the outer radius gives an inner radius of 0, a full pie slice.
    const float inner = std::max(outer - width, 0.0f);
    // The count is rounded up and the arc shared out evenly, so the end lands exactly on fill:
    // 0.26 of 48 segments is 12.48, giving 13 quads of 7.2 degrees.
    const int n = std::max(1, static_cast<int>(std::ceil(f * segments)));
    const float step = f * glm::two_pi<float>() / static_cast<float>(n);
    const eng::Color32 c = eng::toColor32({color.r, color.g, color.b, color.a * alpha});
    const auto at = [&](float angle, float radius) {
        // Clockwise from the top.
        const glm::vec2 p = centre + radius * glm::vec2(std::sin(angle), std::cos(angle));
        return glm::vec3(toScreen * glm::vec4(p, 0, 1));
    };
    // Each quad starts at the angle where the one before it ended.
    for (int i = 0; i < n; ++i) {
        const float a0 = step * static_cast<float>(i), a1 = a0 + step;
        eng::ui::UiQuad q;
        q.corners[0] = at(a0, inner);
        q.corners[1] = at(a1, inner);
        q.corners[2] = at(a1, outer);
        q.corners[3] = at(a0, outer);
        for (auto& uv : q.uv)
            uv = {0.5f, 0.5f};
        q.color = c;
        out.push_back(q);
    }
}

}  // namespace content
