#pragma once
#include "engine/physics2d/Collider2D.hpp"

namespace eng {

// A circle around the offset; the node's larger scale of x and y scales the radius.
class CircleCollider2D : public ComponentOf<CircleCollider2D, Collider2D> {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);

    int shapes(const glm::mat3& nodeToFrame, Shape2D* out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace eng
