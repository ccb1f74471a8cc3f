/*
 * Grows axis-aligned boxes and rebuilds them after a matrix transform, starting from an inverted
 * box that valid() rejects and the first point replaces.
 */
#include "engine/core/Bounds.hpp"

#include <glm/common.hpp>
#include <limits>

namespace eng {

void Bounds::encapsulate(const glm::vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
}

void Bounds::encapsulate(const Bounds& b) {
    if (!b.valid()) return;
    encapsulate(b.min);
    encapsulate(b.max);
}

Bounds Bounds::empty() {
    const float inf = std::numeric_limits<float>::infinity();
    return {glm::vec3(inf), glm::vec3(-inf)};
}

Bounds Bounds::transformed(const glm::mat4& m) const {
    if (!valid()) return *this;
    Bounds out = empty();
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick max for x, y and z: i = 5 gives (max.x, min.y, max.z).
        const glm::vec3 c{i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z};
        out.encapsulate(glm::vec3(m * glm::vec4(c, 1)));
    }
    return out;
}

}  // namespace eng
