/*
 * Filters Box2D contacts by collider layer and counts sensor contacts per collider pair, so that a
 * pair yields an enter event at its first fixture contact and an exit event at its last. The begin
 * and end callbacks keep that count in touching_ and queue into events_. While holding_ is above
 * zero, ended contacts are counted in held_ and touching_ keeps its old count, so a later begin
 * cancels one held end. settleHeld then subtracts the ends that were never cancelled.
 */
#include "engine/physics2d/detail/ContactTracker.hpp"

#include <algorithm>

#include "engine/core/SceneObject.hpp"
#include "engine/physics2d/Collider2D.hpp"
#include "engine/physics2d/CollisionTable.hpp"
#include "engine/physics2d/detail/Box2DState.hpp"

namespace eng {

Collider2D* ContactTracker::colliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

uint64_t ContactTracker::key(Handle a, Handle b) {
    // Sorting the indices makes the key independent of fixture order: 7 with 3 and 3 with 7 both
    // give 3 in the high half and 7 in the low half.
    const uint32_t lo = std::min(a.index, b.index), hi = std::max(a.index, b.index);
    return (uint64_t(lo) << 32) | hi;
}

bool ContactTracker::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    const Collider2D* a = colliderOf(fa);
    const Collider2D* b = colliderOf(fb);
    if (!a || !b) return false;
    return table_.collides(a->layer_, b->layer_);
}

void ContactTracker::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (!fa->IsSensor() && !fb->IsSensor()) return;
    Collider2D* a = colliderOf(fa);
    Collider2D* b = colliderOf(fb);
    if (!a || !b) return;
    const uint64_t k = key(a->handle(), b->handle());
    // touching_ still includes the held contacts, so a returning one must not be added again. With
    // two contacts held and one back, held_ drops to 1, and settling takes touching_ from 2 to 1
    // without an exit.
    if (auto h = held_.find(k); h != held_.end()) {
        // The same pair again after a type change or a move to another body: no event.
        if (--h->second.count == 0) held_.erase(h);
        return;
    }
    Pair& p = touching_[k];
    if (p.count++ == 0) {
        p.a = a->handle();
        p.b = b->handle();
        events_.push_back({p.a, p.b, true});
    }
}

void ContactTracker::EndContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = colliderOf(fa);
    Collider2D* b = colliderOf(fb);
    if (!a || !b) return;
    const uint64_t k = key(a->handle(), b->handle());
    auto it = touching_.find(k);
    if (it == touching_.end()) return;  // a solid pair, or one whose trigger flag changed
    if (holding_ > 0) {
        Pair& h = held_[k];
        h.a = it->second.a;
        h.b = it->second.b;
        ++h.count;
        return;
    }
    end(k, it->second.a, it->second.b, 1);
}

void ContactTracker::end(uint64_t k, Handle a, Handle b, int n) {
    auto it = touching_.find(k);
    if (it == touching_.end()) return;
    it->second.count -= n;
    if (it->second.count <= 0) {
        touching_.erase(it);
        events_.push_back({a, b, false});
    }
}

void ContactTracker::settleHeld() {
    if (held_.empty()) return;
    // Emptying held_ first leaves it ready for the next hold while the taken map is walked.
    auto held = std::move(held_);
    held_.clear();
    for (auto& [k, p] : held)
        end(k, p.a, p.b, p.count);
}

void ContactTracker::settleHeld(const Collider2D& collider) {
    const uint32_t index = collider.handle().index;
    for (auto it = held_.begin(); it != held_.end();) {
        if (it->second.a.index == index || it->second.b.index == index) {
            // Copied out because the erase below destroys the entry that end() still needs.
            const Pair p = it->second;
            const uint64_t k = it->first;
            it = held_.erase(it);
            end(k, p.a, p.b, p.count);
        } else {
            ++it;
        }
    }
}

bool ContactTracker::touching(const Collider2D& a, const Collider2D& b) const {
    return touching_.count(key(a.handle(), b.handle())) != 0;
}

void ContactTracker::endDestroyed() {
    auto dying = [](Handle h) {
        auto* c = static_cast<Collider2D*>(Object::resolve(h));
        return !c || c->isDestroyed() || c->object().isDestroyed();
    };
    for (auto it = touching_.begin(); it != touching_.end();) {
        // The handles are copied since the erase comes before the event that carries them.
        const Pair p = it->second;
        if (dying(p.a) || dying(p.b)) {
            it = touching_.erase(it);
            events_.push_back({p.a, p.b, false});
        } else {
            ++it;
        }
    }
}

}  // namespace eng
