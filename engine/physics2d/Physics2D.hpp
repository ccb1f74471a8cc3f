#pragma once
#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/System.hpp"
#include "engine/physics2d/CollisionTable.hpp"
#include "engine/physics2d/RaycastHit2D.hpp"

namespace eng {

class World;
class Collider2D;
class Rigidbody2D;
class ContactTracker;

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

// The 2D physics world of one eng::World, on Box2D. Add it as a system; colliders and bodies
// find it themselves. Each fixed step: moved nodes are teleported, Box2D steps, bullet bodies
// sweep the path they moved along for trigger pairs they passed through (see BulletSweep.cpp),
// and moving bodies write back to their nodes. Box2D is only ever changed between steps.
//
// Trigger events. Every enter and exit goes into one queue, whatever caused it: a fixed step, a
// collider switched off, its object deactivated or destroyed, a layer change. The queue is
// delivered once a frame, in endFrame: after lateUpdate, rendering and the end-of-frame
// routines, before the deferred destroys. That point comes every frame, so it holds when
// timeScale is 0 (no fixed step runs) as well as when several steps run in one frame, and it
// comes while every collider destroyed during the frame still exists.
// - Each event goes to the components of both colliders' objects whose type overrides a
//   trigger hook (kHookTriggers), each told the other collider; not to an object that is
//   inactive or destroyed, nor to a component destroyed earlier in the frame.
// - A pair with a collider (or its object) destroyed during the frame exits at this point, so
//   the other side hears it with a collider it can still read.
// - An event is dropped when either collider is already freed by then: destroyImmediate, a
//   scene load, or a destroy asked for while the deferred destroys run. Nobody hears it.
// - What handlers cause while the queue is delivered (a collider switched off, an object
//   destroyed) is delivered in the same pass.
//
// Queries see the nodes as they stand (moved colliders are brought up to date first) and take a
// layer mask; trigger colliders count only while queriesHitTriggers is on (the default).
class Physics2D : public System {
public:
    explicit Physics2D(World& world, glm::vec2 gravity = {0.0f, 0.0f});
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // --- settings
    const CollisionTable& collisionTable() const { return table_; }
    void setCollisionTable(const CollisionTable& table);
    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const { return table_.collides(a, b); }
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void setQueriesHitTriggers(bool on) { queriesHitTriggers_ = on; }
    glm::vec2 gravity() const;
    void setGravity(glm::vec2 gravity);
    // Sleeping bodies stop taking part in trigger updates against static ones; off by default so
    // a trigger switched on or moved over a resting body still reports it.
    void setAllowSleeping(bool allow);
    int velocityIterations = 8;
    int positionIterations = 3;

    // --- queries
    RaycastHit2D raycast(glm::vec2 origin, glm::vec2 direction,
                         float distance = std::numeric_limits<float>::infinity(),
                         uint32_t layerMask = kAllLayers);
    Collider2D* overlapPoint(glm::vec2 point, uint32_t layerMask = kAllLayers);
    Collider2D* overlapCircle(glm::vec2 center, float radius, uint32_t layerMask = kAllLayers);
    Collider2D* overlapBox(glm::vec2 center, glm::vec2 size, float angleDegrees,
                           uint32_t layerMask = kAllLayers);
    std::vector<Collider2D*> overlapPointAll(glm::vec2 point, uint32_t layerMask = kAllLayers);
    std::vector<Collider2D*> overlapCircleAll(glm::vec2 center, float radius,
                                              uint32_t layerMask = kAllLayers);
    std::vector<Collider2D*> overlapBoxAll(glm::vec2 center, glm::vec2 size, float angleDegrees,
                                           uint32_t layerMask = kAllLayers);
    // Up to maxCount colliders touching `collider` now, each once. Contacts exist only between
    // layers that meet in the table; triggers are included unless includeTriggers is false
    // (this query ignores queriesHitTriggers, as a contact list is not a probe of the world).
    std::vector<Collider2D*> contacts(const Collider2D& collider, int maxCount,
                                      uint32_t layerMask = kAllLayers, bool includeTriggers = true);

    // Brings bodies and shapes up to date with nodes moved since the last step or query.
    void syncTransforms();

    // --- frame hooks
    void fixedStep(World& world, float dt) override;
    void endFrame(World& world) override;  // delivers the trigger events, see above

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    friend class ContactTracker;

    enum class Overlap { Point, Circle, Box };
    void overlap(Overlap kind, glm::vec2 center, glm::vec2 size, float angle, uint32_t mask,
                 std::vector<Collider2D*>& out, bool firstOnly);

    // Called by the components.
    void addCollider(Collider2D& c);
    void removeCollider(Collider2D& c);
    void rebuildCollider(Collider2D& c);  // geometry or trigger flag changed
    void refilter(Collider2D& c);
    void addBody(Rigidbody2D& rb);
    void removeBody(Rigidbody2D& rb);
    void changeBodyType(Rigidbody2D& rb);
    void changeBullet(Rigidbody2D& rb);

    void attachFixtures(Collider2D& c);
    void detachFixtures(Collider2D& c);
    void reshape(Collider2D& c, bool force);
    void writeBack();
    void sweepBullets();
    void deliverEvents();
    void send(Collider2D& self, Collider2D& other, bool enter);
    Rigidbody2D* rigidbodyFor(const Collider2D& c) const;

    struct Box2D;  // the Box2D world and its listener, in detail/Box2DState.hpp

    World& eng_;
    CollisionTable table_;  // before box2d_: its listener reads the table
    std::unique_ptr<Box2D> box2d_;
    bool queriesHitTriggers_ = true;  // as in the engines the game was made for
    bool allowSleeping_ = false;
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Rigidbody2D*> bullets_;  // also in bodies_
    // Those whose node moved since the last sync, in the order they moved; each is told by a
    // listener on its node (see detail/Box2DState.hpp).
    std::vector<Collider2D*> movedColliders_;
    std::vector<Rigidbody2D*> movedBodies_;
    Rigidbody2D* removing_ = nullptr;  // a body being taken out: its colliders look elsewhere
    bool delivering_ = false;
    std::vector<Handle> receivers_;  // scratch of send()
};

}  // namespace eng
