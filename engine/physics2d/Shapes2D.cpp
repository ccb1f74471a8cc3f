/*
 * Flattens node transforms into 2D matrices and poses, and answers containment, bounds and mass
 * questions about circles and boxes. Matrices are column-major: the first two columns are the
 * axes, scale included, and the third is the offset. Angles are radians.
 */
#include "engine/physics2d/Shapes2D.hpp"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Node.hpp"

namespace eng {
namespace {
constexpr float kEpsilon = 1e-5f;
// The tolerance grows with the value: 1e-5 around zero, about 0.01 at 1000. NaN never counts as
// near.
bool near(float a, float b) {
    return std::abs(a - b) <= kEpsilon * (1.0f + std::abs(a));
}
bool near(glm::vec2 a, glm::vec2 b) {
    return near(a.x, b.x) && near(a.y, b.y);
}
}  // namespace

bool Shape2D::nearlyEquals(const Shape2D& o) const {
    if (kind != o.kind || !near(center, o.center)) return false;
    if (kind == Kind::Circle) return near(radius, o.radius);
    return near(halfExtents, o.halfExtents) && near(angle, o.angle);
}

namespace affine2d {
glm::mat3 fromPose(glm::vec2 position, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return glm::mat3(glm::vec3(c, s, 0), glm::vec3(-s, c, 0), glm::vec3(position, 1));
}
glm::vec2 apply(const glm::mat3& m, glm::vec2 p) {
    return glm::vec2(m * glm::vec3(p, 1.0f));
}
// The third coordinate 0 leaves out the offset, as directions and sizes need; apply uses 1 for
// points.
glm::vec2 applyLinear(const glm::mat3& m, glm::vec2 v) {
    return glm::vec2(m * glm::vec3(v, 0.0f));
}
}  // namespace affine2d

Pose2D poseOf(const Node& node) {
    const glm::mat4& m = node.localToWorld();
    glm::vec2 x(m[0]);
    // An x axis scaled to nothing, or pointing along z, has no direction in the plane, so the
    // angle is taken from the rotation alone.
    if (glm::dot(x, x) < 1e-12f) x = glm::vec2(node.rotation() * glm::vec3(1, 0, 0));
    return {glm::vec2(m[3]), std::atan2(x.y, x.x)};
}

glm::mat3 nodeToWorld2D(const Node& node) {
    const glm::mat4& m = node.localToWorld();
    return glm::mat3(glm::vec3(m[0].x, m[0].y, 0), glm::vec3(m[1].x, m[1].y, 0),
                     glm::vec3(m[3].x, m[3].y, 1));
}

glm::mat3 nodeToFrame(const Node& node, Pose2D pose) {
    // Offsets are taken before turning, so a collider sitting on its body's node comes out at
    // exactly zero offset however far from the origin the two are.
    const glm::mat3 m = nodeToWorld2D(node);
    const float c = std::cos(pose.angle), s = std::sin(pose.angle);
    // The inverse of the pose's turn: at 90 degrees the offset (0, 2) becomes (2, 0).
    auto unturn = [&](glm::vec2 v) { return glm::vec2(c * v.x + s * v.y, -s * v.x + c * v.y); };
    const glm::vec2 t = unturn(glm::vec2(m[2]) - pose.position);
    const glm::vec2 x = unturn(glm::vec2(m[0])), y = unturn(glm::vec2(m[1]));
    return glm::mat3(glm::vec3(x, 0), glm::vec3(y, 0), glm::vec3(t, 1));
}

bool shapeContains(const Shape2D& s, glm::vec2 p) {
    const glm::vec2 d = p - s.center;
    if (s.kind == Shape2D::Kind::Circle) return glm::dot(d, d) <= s.radius * s.radius;
    const float c = std::cos(s.angle), n = std::sin(s.angle);
    // Turns the point into the box's own axes, so the test is two plain comparisons. Points on the
    // edge count as inside.
    const glm::vec2 local(c * d.x + n * d.y, -n * d.x + c * d.y);
    return std::abs(local.x) <= s.halfExtents.x && std::abs(local.y) <= s.halfExtents.y;
}

Bounds2D boundsOf(const Shape2D& s) {
    if (s.kind == Shape2D::Kind::Circle)
        return {s.center - glm::vec2(s.radius), s.center + glm::vec2(s.radius)};
    const float c = std::abs(std::cos(s.angle)), n = std::abs(std::sin(s.angle));
    // Half size of the upright box around the turned one: half extents (2, 1) at 90 degrees give
    // (1, 2).
    const glm::vec2 e(c * s.halfExtents.x + n * s.halfExtents.y,
                      n * s.halfExtents.x + c * s.halfExtents.y);
    return {s.center - e, s.center + e};
}

// Mass at density 1, with inertia about the shape's own centre. A box with half extents (1, 1) has
// area 4 and inertia 4 * 2 / 3, about 2.67.
MassPiece massOf(const Shape2D& s) {
    MassPiece m;
    m.centroid = s.center;
    if (s.kind == Shape2D::Kind::Circle) {
        m.area = float(M_PI) * s.radius * s.radius;
        m.inertia = m.area * s.radius * s.radius * 0.5f;
    } else {
        const glm::vec2 h = s.halfExtents;
        m.area = 4.0f * h.x * h.y;
        m.inertia = m.area * (h.x * h.x + h.y * h.y) / 3.0f;
    }
    return m;
}

}  // namespace eng
