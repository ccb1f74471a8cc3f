#pragma once
#include "engine/physics2d/Collider2D.hpp"

namespace eng {

// A box of the given size around the offset, turned and scaled with the node.
class BoxCollider2D : public ComponentOf<BoxCollider2D, Collider2D> {
public:
    glm::vec2 size() const { return size_; }
    void setSize(glm::vec2 size);

    int shapes(const glm::mat3& nodeToFrame, Shape2D* out) const override;

private:
    glm::vec2 size_{1.0f, 1.0f};
};

}  // namespace eng
