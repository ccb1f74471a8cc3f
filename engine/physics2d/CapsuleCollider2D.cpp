/*
 * Turns a capsule's size and direction into primitives for collision and into area, centroid and
 * inertia for its body. Both paths start from frameOf, which applies the node's scale and turn, so
 * what collides and what has mass are measured alike. The setters clamp or store the value and
 * then call geometryChanged to bring existing fixtures up to date.
 */
#include "engine/physics2d/CapsuleCollider2D.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace eng {
namespace {

// The capsule in the frame: centre, unit axis along its length, width and full length.
struct Frame {
    glm::vec2 center, axis;
    float width, length, angle;
};

Frame frameOf(const glm::mat3& m, glm::vec2 offset, glm::vec2 size, CapsuleDirection2D dir) {
    const glm::vec2 ax(m[0]), ay(m[1]);
    const float sx = glm::length(ax), sy = glm::length(ay);
    Frame f;
    // Width and length each take the scale of their own axis, so uneven scaling changes the
    // capsule's proportions but leaves its ends round.
    f.center = affine2d::apply(m, offset);
    f.angle = std::atan2(ax.y, ax.x);
    if (dir == CapsuleDirection2D::Vertical) {
        f.width = size.x * sx;
        f.length = size.y * sy;
        // A column scaled to zero cannot be normalised, so the axis then comes from the angle.
        f.axis = sy > 0 ? ay / sy : glm::vec2(-std::sin(f.angle), std::cos(f.angle));
    } else {
        f.width = size.y * sy;
        f.length = size.x * sx;
        f.axis = sx > 0 ? ax / sx : glm::vec2(std::cos(f.angle), std::sin(f.angle));
    }
    f.width = std::max(f.width, 2e-4f);
    return f;
}

}  // namespace

void CapsuleCollider2D::setSize(glm::vec2 size) {
    size_ = glm::max(size, glm::vec2(0.0f));
    geometryChanged();
}

void CapsuleCollider2D::setDirection(CapsuleDirection2D direction) {
    direction_ = direction;
    geometryChanged();
}

int CapsuleCollider2D::shapes(const glm::mat3& m, Shape2D* out) const {
    const Frame f = frameOf(m, offset(), size_, direction_);
    const float r = f.width * 0.5f;
    const float straight = f.length - f.width;
    // No room for a box between the ends: one circle of the width stands in, even if the length is
    // smaller.
    if (straight <= 1e-4f) {
        out[0] = Shape2D{Shape2D::Kind::Circle, f.center, r, {}, 0};
        return 1;
    }
    const bool vertical = direction_ == CapsuleDirection2D::Vertical;
    out[0].kind = Shape2D::Kind::Box;
    out[0].center = f.center;
    // The default 0.5 by 1 at scale 1 gives r 0.25 and straight 0.5: half extents (0.25, 0.25),
    // circles 0.25 either side of the centre.
    out[0].halfExtents = vertical ? glm::vec2(r, straight * 0.5f) : glm::vec2(straight * 0.5f, r);
    out[0].angle = f.angle;
    out[1] = Shape2D{Shape2D::Kind::Circle, f.center + f.axis * (straight * 0.5f), r, {}, 0};
    out[2] = Shape2D{Shape2D::Kind::Circle, f.center - f.axis * (straight * 0.5f), r, {}, 0};
    return 3;
}

MassPiece CapsuleCollider2D::mass(const glm::mat3& m) const {
    const Frame f = frameOf(m, offset(), size_, direction_);
    const float r = f.width * 0.5f;
    const float pi = float(M_PI);
    const float straight = std::max(f.length - f.width, 0.0f);
    MassPiece out;
    out.centroid = f.center;
    // Rectangle of the straight part plus two half discs, each moved out to its end.
    const float rect = f.width * straight;
    const float half = pi * r * r * 0.5f;
    const float d = 4.0f * r / (3.0f * pi);  // a half disc's centroid from its flat side
    // The first term is the half disc's inertia about the middle of its flat side; subtracting
    // half * d * d moves it to the disc's own centroid, ready for the shift by arm below.
    const float halfAboutOwnCentroid = pi * r * r * r * r * 0.25f - half * d * d;
    const float arm = straight * 0.5f + d;
    out.area = rect + 2.0f * half;
    out.inertia = rect * (f.width * f.width + straight * straight) / 12.0f +
                  2.0f * (halfAboutOwnCentroid + half * arm * arm);
    return out;
}

}  // namespace eng
