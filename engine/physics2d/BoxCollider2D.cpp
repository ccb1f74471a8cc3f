/*
 * Holds a box's size and turns it into one box primitive in the frame of the given matrix.
 */
#include "engine/physics2d/BoxCollider2D.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace eng {

void BoxCollider2D::setSize(glm::vec2 size) {
    size_ = glm::max(size, glm::vec2(0.0f));
    geometryChanged();
}

int BoxCollider2D::shapes(const glm::mat3& m, Shape2D* out) const {
    const glm::vec2 ax(m[0]), ay(m[1]);
    out[0].kind = Shape2D::Kind::Box;
    out[0].center = affine2d::apply(m, offset());
    // The column lengths are the scales: size 2 at scale 3 gives half extent 3. The floor keeps a
    // zero size from collapsing.
    out[0].halfExtents =
        glm::max(size_ * 0.5f * glm::vec2(glm::length(ax), glm::length(ay)), glm::vec2(1e-4f));
    out[0].angle = std::atan2(ax.y, ax.x);
    return 1;
}

}  // namespace eng
