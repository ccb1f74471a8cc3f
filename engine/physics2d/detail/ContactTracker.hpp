#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.hpp"

namespace eng {

class Collider2D;
class CollisionTable;

// Box2D's filter and listener for one Physics2D. The filter reads each fixture's layer from its
// collider against the collision table. The listener turns fixture contacts into collider-pair
// trigger events: a pair enters when its first touching fixture contact begins and exits when its
// last one ends (a capsule has three fixtures). Events are only queued here: Box2D calls in the
// middle of a step or of DestroyFixture, where nothing may be changed.
class ContactTracker : public b2ContactFilter, public b2ContactListener {
public:
    struct Event {
        Handle a, b;
        bool enter;
    };

    explicit ContactTracker(const CollisionTable& table) : table_(table) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // While held (counted, nestable), ended contacts are kept back: if the same pair touches
    // again in the next step nothing is reported. Used when a body changes type or a collider
    // moves to another body, which make Box2D drop and re-find contacts that never separated.
    void hold() { ++holding_; }
    void release() { --holding_; }
    // After a step: pairs kept back that did not come back have really ended.
    void settleHeld();
    // A collider leaves for good: its pairs kept back end now.
    void settleHeld(const Collider2D& collider);
    // Pairs with a collider (or its object) marked for destruction end now, while both colliders
    // still exist; Box2D's own end for them, when the collider is freed, then finds no pair.
    void endDestroyed();
    // True while the two colliders are a touching trigger pair.
    bool touching(const Collider2D& a, const Collider2D& b) const;

    std::vector<Event>& events() { return events_; }

private:
    struct Pair {
        Handle a, b;
        int count = 0;
    };
    static Collider2D* colliderOf(const b2Fixture* f);
    static uint64_t key(Handle a, Handle b);
    void end(uint64_t k, Handle a, Handle b, int n);

    const CollisionTable& table_;
    std::unordered_map<uint64_t, Pair> touching_;
    std::unordered_map<uint64_t, Pair> held_;
    std::vector<Event> events_;
    int holding_ = 0;
};

}  // namespace eng
