#pragma once
#include "engine/physics2d/Collider2D.hpp"

namespace eng {

enum class CapsuleDirection2D { Vertical, Horizontal };

// A capsule of the given size (width x, height y) around the offset: a box with a half disc at
// each end along its direction. When the length is not more than the width it is a circle.
// Built from one box and two circles; its mass is that of the true capsule, so the centre of
// mass sits at its middle and its inertia is not inflated by the overlaps.
class CapsuleCollider2D : public ComponentOf<CapsuleCollider2D, Collider2D> {
public:
    glm::vec2 size() const { return size_; }
    void setSize(glm::vec2 size);
    CapsuleDirection2D direction() const { return direction_; }
    void setDirection(CapsuleDirection2D direction);

    int shapes(const glm::mat3& nodeToFrame, Shape2D* out) const override;
    MassPiece mass(const glm::mat3& nodeToFrame) const override;

private:
    glm::vec2 size_{0.5f, 1.0f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace eng
