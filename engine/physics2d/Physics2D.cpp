/*
 * Keeps Box2D bodies and fixtures in step with scene nodes and turns contact changes into trigger
 * calls. Adding a collider or body builds its Box2D side in its runtime record and hangs a
 * listener on its node; a moved node queues its owner, and syncTransforms works that queue off
 * before a step. fixedStep then runs Box2D and copies poses back, with node versions telling an
 * outside move from one written here. The contact tracker gathers events until endFrame delivers
 * them. Where fixtures are remade for pairs that have not really parted, the detach sits between
 * the tracker's hold and release.
 */
#include "engine/physics2d/Physics2D.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics2d/Collider2D.hpp"
#include "engine/physics2d/Rigidbody2D.hpp"
#include "engine/physics2d/detail/Box2DState.hpp"

namespace eng {
namespace {

// Serves both as a distance and as an angle in radians. It absorbs the rounding of a pose that
// goes from node to body and back, which would otherwise look like a move.
constexpr float kPoseEpsilon = 1e-5f;

bool samePose(const b2Transform& xf, Pose2D p) {
    if (std::abs(xf.p.x - p.position.x) > kPoseEpsilon ||
        std::abs(xf.p.y - p.position.y) > kPoseEpsilon)
        return false;
    // Angles are compared modulo a full turn, since a body's angle grows without limit while a
    // node's does not: 370 degrees against 10 gives a difference of 0.
    float d = std::remainder(xf.q.GetAngle() - p.angle, 2.0f * float(M_PI));
    return std::abs(d) <= kPoseEpsilon;
}

Pose2D poseOf(const b2Body* body) {
    return {{body->GetPosition().x, body->GetPosition().y}, body->GetAngle()};
}

// A sensor only notices a sleeping body once something wakes it; moving a body or changing its
// shapes wakes whatever it now touches.
void wakeTouching(b2Body* body) {
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
    // Box2D keeps a contact as soon as the two broad-phase boxes overlap, so this can also wake a
    // neighbour that is near but not touching.
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next)
        if (e->other->GetType() == b2_dynamicBody) e->other->SetAwake(true);
}

// Writes s into a Box2D shape of the matching type.
void fillShape(const Shape2D& s, b2Shape* shape) {
    // The casts are unchecked: the caller must pass a b2CircleShape for a circle and a
    // b2PolygonShape for anything else.
    if (s.kind == Shape2D::Kind::Circle) {
        auto* circle = static_cast<b2CircleShape*>(shape);
        circle->m_p.Set(s.center.x, s.center.y);
        circle->m_radius = s.radius;
    } else {
        static_cast<b2PolygonShape*>(shape)->SetAsBox(s.halfExtents.x, s.halfExtents.y,
                                                      b2Vec2(s.center.x, s.center.y), s.angle);
    }
}

// Removes item from list in O(1); the element moved into its place learns its new index.
template <class T, class SetIndex>
void swapRemove(std::vector<T*>& list, T* item, size_t index, SetIndex setIndex) {
    // A stale index, or an item that is not in the list, leaves the list untouched. Removing B at
    // 1 from [A, B, C, D] gives [A, D, C], and D is told 1.
    if (index >= list.size() || list[index] != item) return;
    list[index] = list.back();
    list.pop_back();
    // When the removed item was the last one, index now equals the size and nothing has moved.
    if (index < list.size()) setIndex(*list[index], index);
}

}  // namespace

Physics2D::Physics2D(World& world, glm::vec2 gravity)
    : eng_(world), box2d_(std::make_unique<Box2D>(table_, b2Vec2(gravity.x, gravity.y))) {
    box2d_->world.SetContactFilter(&box2d_->tracker);
    box2d_->world.SetContactListener(&box2d_->tracker);
    // Box2D allows sleeping unless told otherwise, so the default of false has to be passed on
    // here.
    box2d_->world.SetAllowSleeping(allowSleeping_);
}

Physics2D::~Physics2D() {
    // Components that outlive the system must not reach back into it.
    for (Collider2D* c : colliders_) {
        // The listener note points into this system's moved list, so it must leave the node before
        // that list goes. Clearing the record also nulls the body, which turns a later remove call
        // into a no-op.
        c->node().removeListener(&c->rt_->moves);
        *c->rt_ = {};
    }
    for (Rigidbody2D* rb : bodies_) {
        rb->node().removeListener(&rb->rt_->moves);
        *rb->rt_ = {};
    }
    box2d_->world.SetContactListener(nullptr);
    box2d_.reset();
}

// ---------------------------------------------------------------- settings

void Physics2D::setCollisionTable(const CollisionTable& table) {
    if (table == table_) return;
    table_ = table;
    for (Collider2D* c : colliders_)
        refilter(*c);
}

void Physics2D::setLayerCollision(int a, int b, bool collide) {
    if (table_.collides(a, b) == collide) return;
    table_.set(a, b, collide);
    // The mask matches the one in CollisionTable, where layer 33 means layer 1. Pairs without a
    // collider on either layer keep their old answer and need no new filtering.
    for (Collider2D* c : colliders_)
        if (c->layer_ == (a & 31) || c->layer_ == (b & 31)) refilter(*c);
}

glm::vec2 Physics2D::gravity() const {
    const b2Vec2 g = box2d_->world.GetGravity();
    return {g.x, g.y};
}

void Physics2D::setGravity(glm::vec2 g) {
    box2d_->world.SetGravity(b2Vec2(g.x, g.y));
}

void Physics2D::setAllowSleeping(bool allow) {
    allowSleeping_ = allow;
    box2d_->world.SetAllowSleeping(allow);
}

// ---------------------------------------------------------------- colliders

Rigidbody2D* Physics2D::rigidbodyFor(const Collider2D& c) const {
    // Starts at the collider's own object and climbs to the root, so the nearest usable body wins.
    // The one in removing_ is passed over, which lets its colliders find the next body up while it
    // is still enabled.
    for (const Node* n = &c.node(); n; n = n->parent()) {
        for (auto& comp : n->object().components()) {
            auto* rb = dynamic_cast<Rigidbody2D*>(comp.get());
            if (rb && rb != removing_ && !rb->isDestroyed() && rb->isActiveAndEnabled()) return rb;
        }
    }
    return nullptr;
}

// Expects a collider that has no body yet and a world that is not in the middle of a step. Leaves
// the runtime record filled in, either on the body of a Rigidbody2D or on a static body made for
// this collider alone.
void Physics2D::attachFixtures(Collider2D& c) {
    assert(!box2d_->world.IsLocked());
    auto& rt = *c.rt_;
    Rigidbody2D* rb = rigidbodyFor(c);
    // The rigidbody may not have been added yet when its collider comes first. addBody skips this
    // collider in its own pass over the children, as its body is still null, so it is not attached
    // twice.
    if (rb && !rb->rt_->body) addBody(*rb);
    b2Body* body = nullptr;
    Pose2D pose;
    if (rb) {
        body = rb->rt_->body;
        // Shapes are built in the frame of the body, not of the collider's node: with an unrotated
        // body at (10, 0) and a collider node at (12, 1), a circle with no offset gets its centre
        // at (2, 1).
        pose = poseOf(body);
    } else {
        pose = eng::poseOf(c.node());
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(pose.position.x, pose.position.y);
        def.angle = pose.angle;
        body = box2d_->world.CreateBody(&def);
    }
    Shape2D shapes[Collider2D::kMaxShapes];
    const int n = c.shapes(nodeToFrame(c.node(), pose), shapes);
    for (int i = 0; i < n; ++i) {
        b2CircleShape circle;
        b2PolygonShape box;
        b2Shape* shape = shapes[i].kind == Shape2D::Kind::Circle ? static_cast<b2Shape*>(&circle)
                                                                 : static_cast<b2Shape*>(&box);
        fillShape(shapes[i], shape);
        b2FixtureDef def;
        def.shape = shape;
        def.density = 0;  // the body's mass data is set by hand, see Rigidbody2D::updateMass
        def.friction = c.friction_;
        def.restitution = c.bounciness_;
        def.isSensor = c.trigger_;
        // The way back from a fixture to its collider, for instance in the bullet sweep.
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        rt.fixtures[i] = body->CreateFixture(&def);
        // Kept so that reshape can tell whether the geometry in the body's frame has really
        // changed.
        rt.built[i] = shapes[i];
    }
    rt.fixtureCount = n;
    rt.body = body;
    rt.ownsBody = rb == nullptr;
    rt.rigidbody = rb;
    // The sync compares this with the node's version and leaves the collider alone while they are
    // equal.
    c.builtVersion_ = c.node().version();
    if (rb) {
        rb->rt_->colliders.push_back(&c);
        rb->updateMass();
    }
    wakeTouching(body);
}

// Does nothing on a collider without a body. Box2D ends the touching contacts as the fixtures go,
// so a caller that is about to attach again and wants no exits must hold the tracker first.
void Physics2D::detachFixtures(Collider2D& c) {
    assert(!box2d_->world.IsLocked());
    auto& rt = *c.rt_;
    if (!rt.body) return;
    if (rt.ownsBody) {
        // Destroying the body takes its fixtures with it, so they must not be destroyed one by one
        // as well.
        box2d_->world.DestroyBody(rt.body);
    } else {
        for (int i = 0; i < rt.fixtureCount; ++i)
            rt.body->DestroyFixture(rt.fixtures[i]);
    }
    if (Rigidbody2D* rb = rt.rigidbody) {
        std::erase(rb->rt_->colliders, &c);
        // A body on its way out is about to be destroyed, so its mass no longer matters.
        if (rb != removing_) rb->updateMass();
    }
    for (auto& f : rt.fixtures)
        f = nullptr;
    rt.fixtureCount = 0;
    rt.body = nullptr;
    rt.ownsBody = false;
    rt.rigidbody = nullptr;
}

namespace {

template <class T>
void watch(Node& node, MoveNote<T>& note, T& owner, std::vector<T*>& moved) {
    // The note must be complete before it is told of a move, since it queues the owner through
    // these fields.
    note.owner = &owner;
    note.moved = &moved;
    note.queued = false;
    node.addListener(&note);
    note.transformChanged(node);  // a newcomer is looked at by the next sync
}

template <class T>
void unwatch(Node& node, MoveNote<T>& note, T& owner, std::vector<T*>& moved) {
    node.removeListener(&note);
    // A queued owner must leave the list too, or the next sync would follow a pointer to something
    // already removed. The flag saves the search when it is not queued.
    if (note.queued) std::erase(moved, &owner);
    note = {};
}

}  // namespace

void Physics2D::addCollider(Collider2D& c) {
    if (c.rt_->body) return;
    c.rt_->physics = this;
    // Set before the fixtures exist, because the contact filter judges them by this copy of the
    // layer.
    c.layer_ = c.object().layer();
    attachFixtures(c);
    c.rt_->listIndex = colliders_.size();
    colliders_.push_back(&c);
    watch(c.node(), c.rt_->moves, c, movedColliders_);
}

void Physics2D::removeCollider(Collider2D& c) {
    if (!c.rt_->body) return;
    // The exits Box2D reports here wait in the queue like every other event.
    detachFixtures(c);
    box2d_->tracker.settleHeld(c);
    swapRemove(colliders_, &c, c.rt_->listIndex,
               [](Collider2D& o, size_t i) { o.rt_->listIndex = i; });
    unwatch(c.node(), c.rt_->moves, c, movedColliders_);
}

void Physics2D::rebuildCollider(Collider2D& c) {
    if (!c.rt_->body) return;
    // All fixtures of a collider share the trigger flag, so the first speaks for them. This detach
    // is not held: pairs end and start anew under the new flag.
    if (c.rt_->fixtures[0]->IsSensor() != c.trigger_) {
        detachFixtures(c);
        attachFixtures(c);
        return;
    }
    for (int i = 0; i < c.rt_->fixtureCount; ++i) {
        c.rt_->fixtures[i]->SetFriction(c.friction_);
        c.rt_->fixtures[i]->SetRestitution(c.bounciness_);
    }
    // Forced, so that a change too small for nearlyEquals is still written when a setter asked for
    // it.
    reshape(c, true);
}

void Physics2D::refilter(Collider2D& c) {
    // The copy has to be renewed first: Refilter makes Box2D ask the filter again about existing
    // contacts and look for new pairs, and the answer depends on it.
    c.layer_ = c.object().layer();
    for (int i = 0; i < c.rt_->fixtureCount; ++i)
        c.rt_->fixtures[i]->Refilter();
}

// Brings the fixtures in line with the node by the cheapest means that fits: move the collider's
// own body, rewrite the shapes in place, or replace the fixtures when their number or kinds
// differ.
void Physics2D::reshape(Collider2D& c, bool force) {
    auto& rt = *c.rt_;
    c.builtVersion_ = c.node().version();
    Pose2D pose;
    if (rt.ownsBody) {
        pose = eng::poseOf(c.node());
        if (!samePose(rt.body->GetTransform(), pose)) {
            rt.body->SetTransform(b2Vec2(pose.position.x, pose.position.y), pose.angle);
            wakeTouching(rt.body);
        }
    } else {
        pose = poseOf(rt.body);
    }
    Shape2D shapes[Collider2D::kMaxShapes];
    const int n = c.shapes(nodeToFrame(c.node(), pose), shapes);
    // A capsule of three shapes that shrinks to one circle fails on the count alone, before any
    // kinds are compared.
    bool sameKinds = n == rt.fixtureCount, changed = force;
    for (int i = 0; i < n && sameKinds; ++i) {
        sameKinds = shapes[i].kind == rt.built[i].kind;
        changed = changed || !shapes[i].nearlyEquals(rt.built[i]);
    }
    if (!sameKinds) {
        // A capsule turning into a circle: new fixtures, but the pair did not separate.
        box2d_->tracker.hold();
        detachFixtures(c);
        box2d_->tracker.release();
        attachFixtures(c);
        return;
    }
    // The usual end for a static collider that was only moved: its body has been teleported above
    // and its shape within that body is the same as before.
    if (!changed) return;
    // Shapes are changed in place so that contacts live on and no trigger exits.
    for (int i = 0; i < n; ++i) {
        fillShape(shapes[i], rt.fixtures[i]->GetShape());
        rt.built[i] = shapes[i];
    }
    // Re-setting the transform refreshes the broad-phase boxes of every fixture.
    rt.body->SetTransform(rt.body->GetPosition(), rt.body->GetAngle());
    wakeTouching(rt.body);
    if (rt.rigidbody) rt.rigidbody->updateMass();
}

// ---------------------------------------------------------------- bodies

void Physics2D::addBody(Rigidbody2D& rb) {
    if (rb.rt_->body) return;
    assert(!box2d_->world.IsLocked());
    rb.rt_->physics = this;
    const Pose2D pose = eng::poseOf(rb.node());
    b2BodyDef def;
    def.type = rb.type_ == BodyType2D::Dynamic     ? b2_dynamicBody
               : rb.type_ == BodyType2D::Kinematic ? b2_kinematicBody
                                                   : b2_staticBody;
    def.position.Set(pose.position.x, pose.position.y);
    def.angle = pose.angle;
    def.linearVelocity.Set(rb.velocity_.x, rb.velocity_.y);
    // Rigidbody2D counts in degrees per second and Box2D in radians, so 180 becomes about 3.14.
    def.angularVelocity = rb.angularVelocity_ * float(M_PI) / 180.0f;
    def.linearDamping = rb.drag_;
    def.angularDamping = rb.angularDrag_;
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.freezeRotation_;
    def.bullet = rb.bullet_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.rt_->body = box2d_->world.CreateBody(&def);
    rb.rt_->syncedVersion = rb.node().version();
    rb.rt_->listIndex = bodies_.size();
    bodies_.push_back(&rb);
    watch(rb.node(), rb.rt_->moves, rb, movedBodies_);
    if (rb.bullet_) bullets_.push_back(&rb);
    rb.updateMass();
    // Colliders below that were static (or on a body further up) now belong to this one.
    for (Collider2D* c : rb.object().getComponentsInChildren<Collider2D>()) {
        // Skips colliders that are not in the world yet, those already on this body, and those
        // with a nearer body of their own.
        if (!c->rt_->body || c->rt_->rigidbody == &rb || rigidbodyFor(*c) != &rb) continue;
        box2d_->tracker.hold();
        detachFixtures(*c);
        box2d_->tracker.release();
        attachFixtures(*c);
    }
}

void Physics2D::removeBody(Rigidbody2D& rb) {
    if (!rb.rt_->body) return;
    Rigidbody2D* const outer = removing_;
    removing_ = &rb;
    // A copy, because detaching erases each collider from the body's own list during the loop.
    const std::vector<Collider2D*> colliders = rb.rt_->colliders;
    for (Collider2D* c : colliders) {
        const bool stays =
            c->isActiveAndEnabled() && !c->isDestroyed() && !c->object().isDestroyed();
        // A collider that lives on moves to the next body above, or to a static body of its own if
        // there is none. The hold keeps this change of owner from reading as an exit.
        if (stays) {
            box2d_->tracker.hold();
            detachFixtures(*c);
            box2d_->tracker.release();
            attachFixtures(*c);
        } else {
            removeCollider(*c);
        }
    }
    // Comes after the colliders have left: Box2D would destroy any remaining fixtures along with
    // the body, and their records would point at freed memory.
    box2d_->world.DestroyBody(rb.rt_->body);
    rb.rt_->body = nullptr;
    rb.rt_->colliders.clear();
    swapRemove(bodies_, &rb, rb.rt_->listIndex,
               [](Rigidbody2D& o, size_t i) { o.rt_->listIndex = i; });
    unwatch(rb.node(), rb.rt_->moves, rb, movedBodies_);
    std::erase(bullets_, &rb);
    removing_ = outer;
}

void Physics2D::changeBodyType(Rigidbody2D& rb) {
    b2Body* body = rb.rt_->body;
    if (!body) return;
    const b2BodyType type = rb.type_ == BodyType2D::Dynamic     ? b2_dynamicBody
                            : rb.type_ == BodyType2D::Kinematic ? b2_kinematicBody
                                                                : b2_staticBody;
    if (body->GetType() == type) return;
    // Box2D drops every contact of the body here and finds them again in the next step.
    box2d_->tracker.hold();
    body->SetType(type);
    box2d_->tracker.release();
    // Makes Box2D look for the dropped contacts at the start of the next step, not its end, so
    // they are back before the held pairs are settled.
    body->SetTransform(body->GetPosition(), body->GetAngle());
    // SetType recomputes the mass from the fixtures, whose density is 0 here, so the mass set by
    // hand has to be put back.
    rb.updateMass();
    body->SetAwake(true);
}

void Physics2D::changeBullet(Rigidbody2D& rb) {
    if (!rb.rt_->body) return;
    rb.rt_->body->SetBullet(rb.bullet_);
    // Erased first, so that the body is listed once even if the flag was already set.
    std::erase(bullets_, &rb);
    if (rb.bullet_) bullets_.push_back(&rb);
}

// ---------------------------------------------------------------- stepping

void Physics2D::syncTransforms() {
    if (movedBodies_.empty() && movedColliders_.empty()) return;
    // In list order, as a walk of every body and collider would meet them.
    const auto byList = [](const auto* a, const auto* b) {
        return a->rt_->listIndex < b->rt_->listIndex;
    };
    std::sort(movedBodies_.begin(), movedBodies_.end(), byList);
    for (Rigidbody2D* rb : movedBodies_) {
        rb->rt_->moves.queued = false;
        const Node& n = rb->node();
        // Equal versions mean the body already has this pose, as after addBody or a write-back.
        if (n.version() == rb->rt_->syncedVersion) continue;
        rb->rt_->syncedVersion = n.version();
        const Pose2D pose = eng::poseOf(n);
        b2Body* body = rb->rt_->body;
        // A change in z or in scale raises the version too but leaves the 2D pose alone, so the
        // body need not be disturbed.
        if (samePose(body->GetTransform(), pose)) continue;
        body->SetTransform(b2Vec2(pose.position.x, pose.position.y), pose.angle);
        wakeTouching(body);
    }
    movedBodies_.clear();
    // Colliders come after bodies because reshape places their shapes relative to the body's pose,
    // which must be the new one by then.
    std::sort(movedColliders_.begin(), movedColliders_.end(), byList);
    for (Collider2D* c : movedColliders_) {
        c->rt_->moves.queued = false;
        if (c->node().version() != c->builtVersion_) reshape(*c, false);
    }
    movedColliders_.clear();
}

void Physics2D::writeBack() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->rt_->body;
        if (body->GetType() == b2_staticBody || !body->IsAwake()) continue;
        Node& n = rb->node();
        const Pose2D now = eng::poseOf(n);
        const b2Transform& xf = body->GetTransform();
        if (samePose(xf, now)) continue;
        const glm::vec3 p = n.position();
        n.setPosition({xf.p.x, xf.p.y, p.z});
        // The shorter way round: a body at 190 degrees and a node at -175 differ by 365, which
        // becomes a turn of 5. It is applied on top of the node's rotation, so a tilt about x or y
        // survives, just as z does in the position.
        const float turn = std::remainder(xf.q.GetAngle() - now.angle, 2.0f * float(M_PI));
        if (std::abs(turn) > kPoseEpsilon)
            n.setRotation(glm::angleAxis(turn, glm::vec3(0, 0, 1)) * n.rotation());
        // Taken after the writes, so the next sync does not mistake them for an outside move and
        // teleport the body.
        rb->rt_->syncedVersion = n.version();
    }
}

void Physics2D::fixedStep(World&, float dt) {
    syncTransforms();
    for (Rigidbody2D* rb : bullets_) {
        const b2Vec2 p = rb->rt_->body->GetPosition();
        // Recorded after the sync, so that a teleport does not count as part of the path the
        // bullet swept.
        rb->rt_->sweepFrom = {p.x, p.y};
    }
    box2d_->world.Step(dt, velocityIterations, positionIterations);
    // Held pairs get the whole step to be found again before they are settled, and the sweep after
    // it asks the tracker which pairs are touching.
    box2d_->tracker.settleHeld();
    sweepBullets();
    writeBack();
    // The bodies this step moved are where their nodes now are; one carried along by another
    // (a body below a body) still waits for the next sync.
    std::erase_if(movedBodies_, [](Rigidbody2D* rb) {
        // The node has moved again since its own write-back, so the entry and its queued flag both
        // stay. For the others the two are cleared together, or a later move would not be queued.
        if (rb->node().version() != rb->rt_->syncedVersion) return false;
        rb->rt_->moves.queued = false;
        return true;
    });
}

void Physics2D::endFrame(World&) {
    deliverEvents();
}

void Physics2D::deliverEvents() {
    if (delivering_) return;  // a handler's own changes join the running loop below
    delivering_ = true;
    auto& events = box2d_->tracker.events();
    size_t i = 0;
    for (;;) {
        // Before anything is freed: pairs whose collider was destroyed this frame exit now,
        // including those a handler below destroys.
        box2d_->tracker.endDestroyed();
        // Tested after endDestroyed, which may have added exits. If the second of two events
        // destroys a touching collider, the queue grows to three, the loop goes on at index 2, and
        // it ends once a round adds nothing.
        if (i == events.size()) break;
        for (; i < events.size(); ++i) {
            const ContactTracker::Event e = events[i];  // handlers may add to the queue
            auto* a = dynamic_cast<Collider2D*>(Object::resolve(e.a));
            auto* b = dynamic_cast<Collider2D*>(Object::resolve(e.b));
            if (!a || !b) continue;  // freed before this point: dropped
            send(*a, *b, e.enter);
            // A handler may have freed either collider (destroyImmediate).
            a = dynamic_cast<Collider2D*>(Object::resolve(e.a));
            // Resolved again from the handles, as the pointers from before the first call may no
            // longer be valid.
            b = dynamic_cast<Collider2D*>(Object::resolve(e.b));
            if (a && b) send(*b, *a, e.enter);
        }
    }
    events.clear();
    delivering_ = false;
}

void Physics2D::send(Collider2D& self, Collider2D& other, bool enter) {
    SceneObject& o = self.object();
    if (o.isDestroyed() || !o.activeInHierarchy()) return;
    // Handlers may add or remove components: collect first, check each again before its call.
    receivers_.clear();
    // Handles are stored instead of pointers, so a component freed by an earlier handler resolves
    // to null below. The shared list is not overwritten by a nested call, because deliverEvents
    // refuses to run inside itself.
    for (auto& c : o.components())
        if (c->hooks() & kHookTriggers) receivers_.push_back(c->handle());
    const size_t count = receivers_.size();
    for (size_t k = 0; k < count; ++k) {
        auto* c = static_cast<Component*>(Object::resolve(receivers_[k]));
        if (!c || c->isDestroyed()) continue;
        if (enter)
            c->onTriggerEnter2D(other);
        else
            c->onTriggerExit2D(other);
    }
}

}  // namespace eng
