#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace eng {

// An axis-aligned box in 3D, shared by rendering (culling) and 3D ray casts.
struct Bounds {
    glm::vec3 min{0};
    glm::vec3 max{0};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
    bool valid() const { return min.x <= max.x && min.y <= max.y && min.z <= max.z; }
    void encapsulate(const glm::vec3& p);
    void encapsulate(const Bounds& b);
    Bounds transformed(const glm::mat4& m) const;  // the box around the moved corners
    static Bounds empty();
};

}  // namespace eng
