#pragma once
#include <glm/vec3.hpp>

namespace eng {

class Node;
class MeshCollider;

// The first mesh collider a 3D ray meets. Empty (collider null) when nothing was met.
struct RaycastHit3D {
    MeshCollider* collider = nullptr;
    Node* node = nullptr;  // the collider's node
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // unit, facing the ray
    float distance = 0;
    int triangle = -1;
    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace eng
