// Bullets passing through triggers. A sensor takes no part in Box2D's continuous collision: a
// body moving about a unit per step can be on one side of a small trigger at one step and on the
// other side at the next, and Box2D never sees the pair touch. After each step every collider of
// a bullet body is cast along the straight path its body moved; a trigger pair it crossed that
// Box2D does not know of gets an enter and then an exit, in the order they were crossed.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <vector>

#include "engine/physics2d/Collider2D.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "engine/physics2d/Rigidbody2D.hpp"
#include "engine/physics2d/detail/Box2DState.hpp"

namespace eng {
namespace {

Collider2D* colliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Whether the moving fixture, carried from `from` by `move`, meets the fixed one; at what
// fraction of the move. Touching at the start counts as met at 0.
bool crosses(const b2Fixture& moving, const b2Transform& from, b2Vec2 move, const b2Fixture& fixed,
             float& fraction) {
    const b2Transform& fixedXf = fixed.GetBody()->GetTransform();
    if (b2TestOverlap(moving.GetShape(), 0, fixed.GetShape(), 0, from, fixedXf)) {
        fraction = 0;
        return true;
    }
    b2ShapeCastInput in;
    in.proxyA.Set(fixed.GetShape(), 0);
    in.proxyB.Set(moving.GetShape(), 0);
    in.transformA = fixedXf;
    in.transformB = from;
    in.translationB = move;
    b2ShapeCastOutput out;
    if (!b2ShapeCast(&out, &in)) return false;
    fraction = out.lambda;
    return true;
}

// Whether any fixture of one list overlaps any of the other where they stand now.
bool overlapNow(b2Fixture* const* a, int na, b2Fixture* const* b, int nb) {
    for (int i = 0; i < na; ++i)
        for (int j = 0; j < nb; ++j)
            if (b2TestOverlap(a[i]->GetShape(), 0, b[j]->GetShape(), 0,
                              a[i]->GetBody()->GetTransform(), b[j]->GetBody()->GetTransform()))
                return true;
    return false;
}

struct Crossing {
    Collider2D* bullet;
    Collider2D* other;
    float fraction;
};

}  // namespace

void Physics2D::sweepBullets() {
    if (bullets_.empty()) return;
    std::vector<Crossing> crossed;
    for (Rigidbody2D* rb : bullets_) {
        b2Body* body = rb->rt_->body;
        const b2Vec2 from(rb->rt_->sweepFrom.x, rb->rt_->sweepFrom.y);
        const b2Vec2 move = body->GetPosition() - from;
        if (move.LengthSquared() <= b2_linearSlop * b2_linearSlop) continue;
        // The turn during the step is left out: bullets are small and fast, their path is what
        // matters.
        const b2Transform start(from, body->GetTransform().q);
        const size_t first = crossed.size();
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* self = colliderOf(f);
            if (!self) continue;
            b2AABB box, end;
            f->GetShape()->ComputeAABB(&box, start, 0);
            f->GetShape()->ComputeAABB(&end, body->GetTransform(), 0);
            box.Combine(end);

            struct Callback : b2QueryCallback {
                Physics2D* physics;
                b2Fixture* f;
                Collider2D* self;
                b2Transform start;
                b2Vec2 move;
                std::vector<Crossing>* crossed;
                size_t first;
                bool ReportFixture(b2Fixture* g) override {
                    b2Body* other = g->GetBody();
                    if (other == f->GetBody() || (!f->IsSensor() && !g->IsSensor())) return true;
                    // The rules of Box2D's own contacts: one body moves, the layers meet.
                    if (other->GetType() != b2_dynamicBody &&
                        f->GetBody()->GetType() != b2_dynamicBody)
                        return true;
                    Collider2D* c = colliderOf(g);
                    if (!c || !physics->box2d_->tracker.ShouldCollide(f, g)) return true;
                    float t;
                    if (!crosses(*f, start, move, *g, t)) return true;
                    // One crossing per collider pair (a capsule is three fixtures): the first.
                    for (size_t i = first; i < crossed->size(); ++i) {
                        Crossing& x = (*crossed)[i];
                        if (x.bullet == self && x.other == c) {
                            x.fraction = std::min(x.fraction, t);
                            return true;
                        }
                    }
                    crossed->push_back({self, c, t});
                    return true;
                }
            } cb;
            cb.physics = this;
            cb.f = f;
            cb.self = self;
            cb.start = start;
            cb.move = move;
            cb.crossed = &crossed;
            cb.first = first;
            box2d_->world.QueryAABB(&cb, box);
        }
    }
    std::stable_sort(crossed.begin(), crossed.end(),
                     [](const Crossing& x, const Crossing& y) { return x.fraction < y.fraction; });
    auto& events = box2d_->tracker.events();
    for (const Crossing& c : crossed) {
        // Pairs Box2D knows of (touching before the step) or will find (touching after it) get
        // their events from Box2D.
        const auto& a = *c.bullet->rt_;
        const auto& b = *c.other->rt_;
        if (box2d_->tracker.touching(*c.bullet, *c.other) ||
            overlapNow(a.fixtures, a.fixtureCount, b.fixtures, b.fixtureCount))
            continue;
        events.push_back({c.bullet->handle(), c.other->handle(), true});
        events.push_back({c.bullet->handle(), c.other->handle(), false});
    }
}

}  // namespace eng
