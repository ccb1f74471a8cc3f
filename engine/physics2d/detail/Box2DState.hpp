#pragma once
// The Box2D side of the 2D physics: only the physics library's sources include this, so game
// code that uses colliders and bodies never sees Box2D.
#include <box2d/box2d.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Node.hpp"
#include "engine/physics2d/Collider2D.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "engine/physics2d/Rigidbody2D.hpp"
#include "engine/physics2d/detail/ContactTracker.hpp"

namespace eng {

struct Physics2D::Box2D {
    Box2D(const CollisionTable& table, b2Vec2 gravity) : tracker(table), world(gravity) {}
    ContactTracker tracker;  // before the world, which is gone first
    b2World world;
};

// Told of every move of its owner's node: puts the owner on the physics' list of moved ones
// once until the next sync, so a sync looks at what moved and nothing else.
template <class T>
struct MoveNote : TransformListener {
    T* owner = nullptr;
    std::vector<T*>* moved = nullptr;  // null while the owner is not listed
    bool queued = false;
    void transformChanged(Node&) override {
        if (queued || !moved) return;
        queued = true;
        moved->push_back(owner);
    }
};

struct Collider2D::Runtime {
    Physics2D* physics = nullptr;
    b2Body* body = nullptr;  // the body the fixtures are on
    bool ownsBody = false;   // a static body made for this collider alone
    Rigidbody2D* rigidbody = nullptr;
    b2Fixture* fixtures[kMaxShapes] = {};
    Shape2D built[kMaxShapes];
    int fixtureCount = 0;
    size_t listIndex = 0;
    MoveNote<Collider2D> moves;
};

struct Rigidbody2D::Runtime {
    Physics2D* physics = nullptr;
    b2Body* body = nullptr;
    std::vector<Collider2D*> colliders;
    uint64_t syncedVersion = 0;
    size_t listIndex = 0;
    MoveNote<Rigidbody2D> moves;
    glm::vec2 sweepFrom{0.0f};  // a bullet's position before the step
};

// The collider a fixture was made for.
inline Collider2D* colliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

}  // namespace eng
