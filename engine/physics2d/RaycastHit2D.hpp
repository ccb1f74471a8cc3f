#pragma once
#include <glm/vec2.hpp>

namespace eng {

class Collider2D;

// The first collider a 2D ray meets. Empty (collider null) when nothing was met.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};
    float distance = 0;
    float fraction = 0;  // of the ray's length
    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace eng
