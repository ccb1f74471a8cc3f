#include "engine/physics2d/CircleCollider2D.hpp"

#include <algorithm>
#include <glm/geometric.hpp>

namespace eng {

void CircleCollider2D::setRadius(float radius) {
    radius_ = std::max(radius, 0.0f);
    geometryChanged();
}

int CircleCollider2D::shapes(const glm::mat3& m, Shape2D* out) const {
    const float scale = std::max(glm::length(glm::vec2(m[0])), glm::length(glm::vec2(m[1])));
    out[0].kind = Shape2D::Kind::Circle;
    out[0].center = affine2d::apply(m, offset());
    // Box2D needs a little size to work with; a collider scaled to nothing keeps a speck.
    out[0].radius = std::max(radius_ * scale, 1e-4f);
    return 1;
}

}  // namespace eng
