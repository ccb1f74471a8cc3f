#pragma once
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

namespace eng {

class Node;

// One primitive of a collider, already placed in some 2D frame (a body's or the world's).
struct Shape2D {
    enum class Kind { Circle, Box };
    Kind kind = Kind::Circle;
    glm::vec2 center{0.0f};
    float radius = 0;          // circles
    glm::vec2 halfExtents{0};  // boxes
    float angle = 0;           // boxes, radians

    bool nearlyEquals(const Shape2D& o) const;
};

// An axis-aligned box in the x/y plane.
struct Bounds2D {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 center() const { return (min + max) * 0.5f; }
    glm::vec2 size() const { return max - min; }
    glm::vec2 extents() const { return (max - min) * 0.5f; }
    bool contains(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

// Area, centroid and polar moment (about the centroid) of a piece of matter of unit density.
struct MassPiece {
    float area = 0;
    glm::vec2 centroid{0.0f};
    float inertia = 0;
};

// 2D affine maps kept as glm::mat3 (columns: x axis, y axis, translation).
namespace affine2d {
glm::mat3 fromPose(glm::vec2 position, float angle);
glm::vec2 apply(const glm::mat3& m, glm::vec2 p);
glm::vec2 applyLinear(const glm::mat3& m, glm::vec2 v);
}  // namespace affine2d

// A node's placement in the x/y plane: position and rotation about z (radians).
struct Pose2D {
    glm::vec2 position{0.0f};
    float angle = 0;
};
Pose2D poseOf(const Node& node);
// The node's space → world x/y, keeping its scale.
glm::mat3 nodeToWorld2D(const Node& node);
// The node's space → the frame of a body at `pose`.
glm::mat3 nodeToFrame(const Node& node, Pose2D pose);

Bounds2D boundsOf(const Shape2D& s);
bool shapeContains(const Shape2D& s, glm::vec2 p);
MassPiece massOf(const Shape2D& s);

}  // namespace eng
