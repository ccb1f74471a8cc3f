/*
 * Holds the settings the 2D colliders share and ties them to the physics system. Enabling looks up
 * Physics2D and registers the collider; from then on setters go through geometryChanged, which
 * asks the system to update the fixtures. The geometric queries build the primitives afresh from
 * the node, so they follow a moved node even before the next physics step.
 */
#include "engine/physics2d/Collider2D.hpp"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/SceneObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "engine/physics2d/detail/Box2DState.hpp"

namespace eng {

Collider2D::Collider2D() : rt_(std::make_unique<Runtime>()) {}

// The copy gets an empty Runtime: sharing the fixtures or body would let two colliders remove the
// same Box2D objects.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other),
      offset_(other.offset_),
      trigger_(other.trigger_),
      friction_(other.friction_),
      bounciness_(other.bounciness_),
      rt_(std::make_unique<Runtime>()) {}

Collider2D::~Collider2D() {
    // Normally gone already through onDisable; this covers a collider freed some other way.
    if (rt_->physics && rt_->body) rt_->physics->removeCollider(*this);
}

void Collider2D::setOffset(glm::vec2 offset) {
    offset_ = offset;
    geometryChanged();
}

void Collider2D::setIsTrigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    geometryChanged();
}

void Collider2D::setFriction(float friction) {
    friction_ = friction;
    geometryChanged();
}

void Collider2D::setBounciness(float bounciness) {
    bounciness_ = bounciness;
    geometryChanged();
}

void Collider2D::geometryChanged() {
    // The physics pointer stays set after a disable, so body is what tells whether there are
    // fixtures to update. Without one the new setting waits for the next attach.
    if (rt_->physics && rt_->body) rt_->physics->rebuildCollider(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return rt_->rigidbody;
}

bool Collider2D::isSimulated() const {
    return rt_->fixtureCount > 0;
}

int Collider2D::layer() const {
    return object().layer();
}

Bounds2D Collider2D::bounds() const {
    // Relies on shapes() writing at least one and at most kMaxShapes primitives.
    Shape2D s[kMaxShapes];
    const int n = shapes(nodeToWorld2D(node()), s);
    Bounds2D b = boundsOf(s[0]);
    for (int i = 1; i < n; ++i) {
        const Bounds2D o = boundsOf(s[i]);
        b.min = glm::min(b.min, o.min);
        b.max = glm::max(b.max, o.max);
    }
    return b;
}

bool Collider2D::overlapPoint(glm::vec2 p) const {
    Shape2D s[kMaxShapes];
    const int n = shapes(nodeToWorld2D(node()), s);
    for (int i = 0; i < n; ++i)
        if (shapeContains(s[i], p)) return true;
    return false;
}

std::vector<Collider2D*> Collider2D::contacts(int maxCount, uint32_t mask,
                                              bool includeTriggers) const {
    if (!rt_->physics) return {};
    return rt_->physics->contacts(*this, maxCount, mask, includeTriggers);
}

// The first pass finds the area-weighted centroid, the second shifts each inertia to it by area
// times squared distance. Areas 1 and 3 at x 0 and 4 give centroid 3 and add 1 * 9 + 3 * 1 = 12.
// Overlaps count twice, which is why the capsule overrides this.
MassPiece Collider2D::mass(const glm::mat3& nodeToFrame) const {
    Shape2D s[kMaxShapes];
    const int n = shapes(nodeToFrame, s);
    MassPiece total;
    for (int i = 0; i < n; ++i) {
        const MassPiece m = massOf(s[i]);
        total.area += m.area;
        total.centroid += m.centroid * m.area;
    }
    // No area: leave before the division.
    if (total.area <= 0) return total;
    total.centroid /= total.area;
    for (int i = 0; i < n; ++i) {
        const MassPiece m = massOf(s[i]);
        const glm::vec2 d = m.centroid - total.centroid;
        total.inertia += m.inertia + m.area * (d.x * d.x + d.y * d.y);
    }
    return total;
}

void Collider2D::onEnable() {
    if (!rt_->physics) rt_->physics = world().system<Physics2D>();
    if (rt_->physics) rt_->physics->addCollider(*this);
}

void Collider2D::onDisable() {
    if (rt_->physics) rt_->physics->removeCollider(*this);
}

void Collider2D::onLayerChanged() {
    // Kept up to date even while there is no body; addCollider reads the layer again anyway.
    layer_ = object().layer();
    if (rt_->physics && rt_->body) rt_->physics->refilter(*this);
}

}  // namespace eng
