/*
 * Holds a body's settings in plain fields and mirrors them into a Box2D body while one exists.
 * Setters store the value first and touch Box2D only if there is a body, so they also work on a
 * disabled component. Enabling asks Physics2D for a body; disabling saves the velocities and gives
 * it back. Angles and turning speeds are degrees at this interface and radians in Box2D. Changes
 * that affect mass end in updateMass, which works out centre and inertia from the colliders.
 */
#include "engine/physics2d/Rigidbody2D.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics2d/Collider2D.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "engine/physics2d/detail/Box2DState.hpp"

namespace eng {
namespace {
// Degrees in one radian: multiply to leave Box2D, divide to enter it. 90 / kDeg is about 1.5708.
constexpr float kDeg = 180.0f / float(M_PI);
b2Vec2 v(glm::vec2 p) {
    return {p.x, p.y};
}
}  // namespace

Rigidbody2D::Rigidbody2D() : rt_(std::make_unique<Runtime>()) {}

// The copy gets a fresh Runtime, so it shares no body with the source and has none until it is
// enabled.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : ComponentOf(o),
      type_(o.type_),
      mass_(o.mass_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      gravityScale_(o.gravityScale_),
      freezeRotation_(o.freezeRotation_),
      bullet_(o.bullet_),
      velocity_(o.velocity_),
      angularVelocity_(o.angularVelocity_),
      rt_(std::make_unique<Runtime>()) {}

bool Rigidbody2D::isSimulated() const {
    return rt_->body != nullptr;
}

// Physics2D keeps plain pointers to its bodies, so a body still present must be taken out before
// this object goes.
Rigidbody2D::~Rigidbody2D() {
    if (rt_->physics && rt_->body) rt_->physics->removeBody(*this);
}

// The system is looked up once and remembered. In a world without Physics2D no body is made and
// the component only stores its values.
void Rigidbody2D::onEnable() {
    if (!rt_->physics) rt_->physics = world().system<Physics2D>();
    if (rt_->physics) rt_->physics->addBody(*this);
}

void Rigidbody2D::onDisable() {
    if (rt_->body) {
        // Saved before removeBody, since the getters read the live body and fall back on these
        // fields once it is gone.
        velocity_ = velocity();
        angularVelocity_ = angularVelocity();
    }
    if (rt_->physics) rt_->physics->removeBody(*this);
}

void Rigidbody2D::setBodyType(BodyType2D type) {
    if (type_ == type) return;
    type_ = type;
    if (rt_->body) rt_->physics->changeBodyType(*this);
}

// Passing false makes the body Dynamic, even if it was Static.
void Rigidbody2D::setIsKinematic(bool kinematic) {
    setBodyType(kinematic ? BodyType2D::Kinematic : BodyType2D::Dynamic);
}

void Rigidbody2D::setMass(float mass) {
    // Kept above zero because Box2D replaces a mass of zero or less with 1.
    mass_ = std::max(mass, 1e-4f);
    updateMass();
}

void Rigidbody2D::setDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    applySettings();
}

void Rigidbody2D::setAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    applySettings();
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    applySettings();
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!rt_->body) return;
    rt_->body->SetFixedRotation(freeze);  // resets Box2D's mass data: ours goes back on below
    updateMass();
}

void Rigidbody2D::setBullet(bool bullet) {
    if (bullet_ == bullet) return;
    bullet_ = bullet;
    if (rt_->body) rt_->physics->changeBullet(*this);
}

void Rigidbody2D::applySettings() {
    if (!rt_->body) return;
    rt_->body->SetLinearDamping(drag_);
    rt_->body->SetAngularDamping(angularDrag_);
    rt_->body->SetGravityScale(gravityScale_);
}

glm::vec2 Rigidbody2D::velocity() const {
    if (!rt_->body) return velocity_;
    const b2Vec2 vel = rt_->body->GetLinearVelocity();
    return {vel.x, vel.y};
}

void Rigidbody2D::setVelocity(glm::vec2 velocity) {
    velocity_ = velocity;
    if (rt_->body) rt_->body->SetLinearVelocity(v(velocity));
}

float Rigidbody2D::angularVelocity() const {
    return rt_->body ? rt_->body->GetAngularVelocity() * kDeg : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (rt_->body) rt_->body->SetAngularVelocity(degreesPerSecond / kDeg);
}

glm::vec2 Rigidbody2D::position() const {
    if (!rt_->body) return glm::vec2(node().position());
    const b2Vec2 p = rt_->body->GetPosition();
    return {p.x, p.y};
}

void Rigidbody2D::setPosition(glm::vec2 position) {
    Node& n = node();
    n.setPosition({position.x, position.y, n.position().z});
    if (!rt_->body) return;
    rt_->body->SetTransform(v(position), rt_->body->GetAngle());
    rt_->body->SetAwake(true);
    // Taken after the node has moved, so the recorded version already includes this move and node
    // and body count as in step.
    rt_->syncedVersion = n.version();
}

// Box2D does not wrap its angle: after two full turns a body reports 720. Without a body the
// result comes from atan2 and stays within -180 to 180.
float Rigidbody2D::rotation() const {
    if (rt_->body) return rt_->body->GetAngle() * kDeg;
    return poseOf(node()).angle * kDeg;
}

void Rigidbody2D::setRotation(float degrees) {
    Node& n = node();
    // Only the difference is applied, about the world z axis, so a tilt about other axes survives.
    // A node at 30 degrees asked for 90 is turned by 60.
    const float turn = degrees / kDeg - poseOf(n).angle;
    n.setRotation(glm::angleAxis(turn, glm::vec3(0, 0, 1)) * n.rotation());
    if (!rt_->body) return;
    rt_->body->SetTransform(rt_->body->GetPosition(), degrees / kDeg);
    rt_->body->SetAwake(true);
    rt_->syncedVersion = n.version();
}

// A force acts over the coming step, while an impulse changes the velocity at once: impulse 6 on
// mass 2 adds 3. The true argument wakes a sleeping body. Without a dynamic body the call is
// dropped, not stored for later.
void Rigidbody2D::addForce(glm::vec2 force, ForceMode2D mode) {
    if (!rt_->body || type_ != BodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Force)
        rt_->body->ApplyForceToCenter(v(force), true);
    else
        rt_->body->ApplyLinearImpulseToCenter(v(force), true);
}

// A push off the centre of mass also turns the body. The point is in world coordinates.
void Rigidbody2D::addForceAtPosition(glm::vec2 force, glm::vec2 point, ForceMode2D mode) {
    if (!rt_->body || type_ != BodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Force)
        rt_->body->ApplyForce(v(force), v(point), true);
    else
        rt_->body->ApplyLinearImpulse(v(force), v(point), true);
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
    if (!rt_->body || type_ != BodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Force)
        rt_->body->ApplyTorque(torque, true);
    else
        rt_->body->ApplyAngularImpulse(torque, true);
}

glm::vec2 Rigidbody2D::centerOfMass() const {
    if (!rt_->body) return {0, 0};
    const b2Vec2 c = rt_->body->GetLocalCenter();
    return {c.x, c.y};
}

glm::vec2 Rigidbody2D::worldCenterOfMass() const {
    if (!rt_->body) return glm::vec2(node().position());
    const b2Vec2 c = rt_->body->GetWorldCenter();
    return {c.x, c.y};
}

// Box2D gives inertia about the body's origin. Taking off mass times squared centre distance
// leaves it about the centre of mass: for mass 2 and centre (3, 0), 18 is subtracted.
float Rigidbody2D::inertia() const {
    return rt_->body ? rt_->body->GetInertia() -
                           mass_ * b2Dot(rt_->body->GetLocalCenter(), rt_->body->GetLocalCenter())
                     : 0.0f;
}

void Rigidbody2D::updateMass() {
    b2Body* body = rt_->body;
    if (!body || body->GetType() != b2_dynamicBody) return;
    // The mass is the body's own; the solid colliders only say where it sits and how it spreads.
    const Pose2D pose{{body->GetPosition().x, body->GetPosition().y}, body->GetAngle()};
    float area = 0;
    glm::vec2 centroid(0.0f);
    std::vector<MassPiece> pieces;
    for (Collider2D* c : rt_->colliders) {
        if (c->isTrigger()) continue;
        // Measured in the body's frame, so child colliders with their own offset, turn and scale
        // add up correctly.
        const MassPiece m = c->mass(nodeToFrame(c->node(), pose));
        if (m.area <= 0) continue;
        pieces.push_back(m);
        area += m.area;
        // Weighted by area: pieces of area 1 at x = 0 and area 3 at x = 4 sum to 12, and dividing
        // by 4 puts the centre at x = 3.
        centroid += m.centroid * m.area;
    }
    b2MassData md;
    md.mass = mass_;
    if (area > 0) {
        centroid /= area;
        float inertia = 0;
        for (const MassPiece& m : pieces) {
            const glm::vec2 d = m.centroid - centroid;
            // Parallel axis theorem, with area standing in for mass. In the same example the
            // offsets 3 and 1 add 1 * 9 + 3 * 1 = 12 to the pieces' own inertias.
            inertia += m.inertia + m.area * (d.x * d.x + d.y * d.y);
        }
        md.center.Set(centroid.x, centroid.y);
        // Scales from area to real mass, then moves the axis from the centroid to the body's
        // origin, where SetMassData expects it. With mass 2 the factor is 2 / 4 and the shift adds
        // 2 * 9 = 18.
        md.I =
            inertia * (mass_ / area) + mass_ * (centroid.x * centroid.x + centroid.y * centroid.y);
    } else {
        // No solid shape: spin like a disc of radius 0.5 around the body's origin.
        md.center.SetZero();
        // A solid disc has m * r * r / 2, which for r = 0.5 is m * 0.125.
        md.I = mass_ * 0.125f;
    }
    body->SetMassData(&md);
}

}  // namespace eng
