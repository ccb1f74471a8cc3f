// The world queries of Physics2D: ray cast, overlaps and contact lists.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/physics2d/Collider2D.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "engine/physics2d/detail/Box2DState.hpp"

namespace eng {
namespace {

// The owning collider travels as an integer in the fixture's user data. Const is dropped only to
// call GetUserData; the fixture is not changed.
Collider2D* colliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Layer and trigger filter shared by the overlaps, the ray cast and the contact list. Layer 3 with
// mask 0x8 passes, as 8 >> 3 leaves the lowest bit set. The & 31 keeps the shift within the 32
// bits of the mask.
bool accepts(const b2Fixture* f, uint32_t mask, bool triggers) {
    const Collider2D* c = colliderOf(f);
    if (!c || !((mask >> (c->object().layer() & 31)) & 1u)) return false;
    return triggers || !f->IsSensor();
}

// Box2D gives polygons a thin skin (b2_polygonRadius); queries test the bare shape.
bool overlapsExactly(const b2Fixture* f, const b2Shape& query, const b2Transform& queryXf) {
    const b2Shape* shape = f->GetShape();
    b2PolygonShape bare;
    if (shape->GetType() == b2Shape::e_polygon) {
        // Work on a copy: the fixture's own polygon must keep its skin for the simulation. The
        // copy is declared outside this block because shape still points to it in the test below.
        bare = *static_cast<const b2PolygonShape*>(shape);
        bare.m_radius = 0;
        shape = &bare;
    }
    return b2TestOverlap(shape, 0, &query, 0, f->GetBody()->GetTransform(), queryXf);
}

// One collider may be met through several fixtures or contacts, yet callers get it once, at the
// place where it was first found.
void addOnce(std::vector<Collider2D*>& out, Collider2D* c) {
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
}

// Several hits: the one nearest the viewer (lowest z) wins, as layered 2D scenes expect.
Collider2D* lowestZ(const std::vector<Collider2D*>& found) {
    Collider2D* best = nullptr;
    float bestZ = 0;
    for (Collider2D* c : found) {
        const float z = c->node().position().z;
        // Strictly less, so among equal z the collider found first stays. An empty list gives
        // null.
        if (!best || z < bestZ) {
            best = c;
            bestZ = z;
        }
    }
    return best;
}

}  // namespace

// Two stages: the tree query picks fixtures whose boxes meet the AABB, then the callback tests the
// exact shape. The query shape is built in world coordinates, so its transform stays the identity.
// A circle passes its radius in size.x; a box passes full side lengths.
void Physics2D::overlap(Overlap kind, glm::vec2 center, glm::vec2 size, float angle, uint32_t mask,
                        std::vector<Collider2D*>& out, bool) {
    syncTransforms();
    b2CircleShape circle;
    b2PolygonShape box;
    const b2Shape* query = nullptr;
    b2Transform xf;
    xf.SetIdentity();
    b2AABB aabb;
    const b2Vec2 c(center.x, center.y);
    if (kind == Overlap::Point) {
        // A point has no extent, so a tiny box around it finds the candidates. TestPoint still
        // decides with the point itself.
        aabb.lowerBound = c - b2Vec2(1e-4f, 1e-4f);
        aabb.upperBound = c + b2Vec2(1e-4f, 1e-4f);
    } else {
        if (kind == Overlap::Circle) {
            circle.m_p = c;
            circle.m_radius = std::max(size.x, 0.0f);
            query = &circle;
        } else {
            // SetAsBox wants half sizes and radians: size (2, 0) at 90 degrees becomes half sizes
            // 1 and 1e-6 at 1.5708. The lower limit keeps a flat or negative size from giving a
            // degenerate polygon.
            box.SetAsBox(std::max(size.x * 0.5f, 1e-6f), std::max(size.y * 0.5f, 1e-6f), c,
                         angle * float(M_PI) / 180.0f);
            // Cleared before ComputeAABB, which widens the box by this radius.
            box.m_radius = 0;
            query = &box;
        }
        query->ComputeAABB(&aabb, xf, 0);
    }

    struct Callback : b2QueryCallback {
        const b2Shape* query;
        b2Transform xf;
        b2Vec2 point;
        uint32_t mask;
        bool triggers;
        std::vector<Collider2D*>* out;
        bool ReportFixture(b2Fixture* f) override {
            // True means go on with the next fixture. False would end the whole query, so rejected
            // fixtures return true as well.
            if (!accepts(f, mask, triggers)) return true;
            const bool hit = query ? overlapsExactly(f, *query, xf) : f->TestPoint(point);
            if (hit) addOnce(*out, colliderOf(f));
            return true;
        }
    } cb;
    cb.query = query;
    cb.xf = xf;
    cb.point = c;
    cb.mask = mask;
    cb.triggers = queriesHitTriggers_;
    cb.out = &out;
    box2d_->world.QueryAABB(&cb, aabb);
}

Collider2D* Physics2D::overlapPoint(glm::vec2 point, uint32_t mask) {
    // All hits are needed before the lowest z can be chosen, so the single-result queries cannot
    // stop at the first one.
    return lowestZ(overlapPointAll(point, mask));
}
Collider2D* Physics2D::overlapCircle(glm::vec2 center, float radius, uint32_t mask) {
    return lowestZ(overlapCircleAll(center, radius, mask));
}
Collider2D* Physics2D::overlapBox(glm::vec2 center, glm::vec2 size, float angle, uint32_t mask) {
    return lowestZ(overlapBoxAll(center, size, angle, mask));
}

std::vector<Collider2D*> Physics2D::overlapPointAll(glm::vec2 point, uint32_t mask) {
    std::vector<Collider2D*> out;
    overlap(Overlap::Point, point, {}, 0, mask, out, false);
    return out;
}
std::vector<Collider2D*> Physics2D::overlapCircleAll(glm::vec2 center, float radius,
                                                     uint32_t mask) {
    std::vector<Collider2D*> out;
    overlap(Overlap::Circle, center, {radius, radius}, 0, mask, out, false);
    return out;
}
std::vector<Collider2D*> Physics2D::overlapBoxAll(glm::vec2 center, glm::vec2 size, float angle,
                                                  uint32_t mask) {
    std::vector<Collider2D*> out;
    overlap(Overlap::Box, center, size, angle, mask, out, false);
    return out;
}

RaycastHit2D Physics2D::raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                                uint32_t mask) {
    RaycastHit2D hit;
    const float len = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // Written as a negated comparison so that a NaN length is refused together with a zero
    // direction. An infinite distance is let through and capped further down.
    if (!(len > 1e-12f) || std::isnan(distance) || distance < 0) return hit;
    const glm::vec2 dir = direction / len;
    // A collider the ray starts in is met at once, at the origin.
    if (Collider2D* inside = overlapPoint(origin, mask)) {
        // Distance and fraction stay 0. The overlap test has also synced the moved nodes, which
        // the cast below relies on. It runs before the length check, so a ray of length 0 still
        // reports a collider it starts in.
        hit.collider = inside;
        hit.point = origin;
        hit.normal = -dir;
        return hit;
    }
    // The cap makes an infinite ray finite, and fraction then refers to the capped length: a hit
    // 500 units away on an endless ray has fraction 0.0005 and distance 500. Box2D needs a ray
    // longer than zero, hence the return below.
    const float length = std::min(distance, 1e6f);
    if (length <= 0) return hit;

    struct Callback : b2RayCastCallback {
        uint32_t mask;
        bool triggers;
        b2Fixture* best = nullptr;
        b2Vec2 point, normal;
        float fraction = 1;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float t) override {
            if (!accepts(f, mask, triggers)) return -1;  // ignore and go on
            // Box2D reports fixtures in no fixed order. As each accepted hit clips the ray, a
            // later one can only be as near or nearer, so it overwrites the last without a
            // comparison.
            best = f;
            point = p;
            normal = n;
            fraction = t;
            return t;  // clip the ray: only nearer hits from here on
        }
    } cb;
    cb.mask = mask;
    cb.triggers = queriesHitTriggers_;
    const b2Vec2 p1(origin.x, origin.y);
    const b2Vec2 p2(origin.x + dir.x * length, origin.y + dir.y * length);
    box2d_->world.RayCast(&cb, p1, p2);
    if (!cb.best) return hit;
    hit.collider = colliderOf(cb.best);
    hit.point = {cb.point.x, cb.point.y};
    hit.normal = {cb.normal.x, cb.normal.y};
    hit.fraction = cb.fraction;
    hit.distance = cb.fraction * length;
    return hit;
}

std::vector<Collider2D*> Physics2D::contacts(const Collider2D& collider, int maxCount,
                                             uint32_t mask, bool includeTriggers) {
    std::vector<Collider2D*> out;
    // Reads the contacts Box2D already holds and syncs nothing, so a node moved since then does
    // not show here. A collider without a body has none.
    const b2Body* body = collider.rt_->body;
    if (!body || maxCount <= 0) return out;
    for (const b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
        const b2Contact* contact = e->contact;
        // Box2D creates a contact as soon as two bounding boxes overlap; only touching ones have
        // shapes that really meet.
        if (!contact->IsTouching()) continue;
        const b2Fixture* fa = contact->GetFixtureA();
        const b2Fixture* fb = contact->GetFixtureB();
        // The list belongs to the whole body, which may carry other colliders. Contacts in which
        // neither side is the collider asked for are skipped.
        const b2Fixture* other = colliderOf(fa) == &collider   ? fb
                                 : colliderOf(fb) == &collider ? fa
                                                               : nullptr;
        if (!other || !accepts(other, mask, includeTriggers)) continue;
        addOnce(out, colliderOf(other));
        // Counted after duplicates are dropped, so a second contact with the same collider does
        // not use up a place.
        if (static_cast<int>(out.size()) >= maxCount) break;
    }
    return out;
}

}  // namespace eng
