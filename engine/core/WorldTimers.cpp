// Delayed calls and delayed destroys. Cancelling never searches the queue: each component
// counts its pending calls and bumps an epoch to cancel them, and a call whose epoch no longer
// matches is dropped when it comes due (or earlier, when the stale ones pile up).
#include "engine/core/World.hpp"

namespace eng {

void World::invoke(Component* owner, std::function<void()> fn, float delay) {
    TimerQueue::Timer t;
    t.fn = std::move(fn);
    if (owner) {
        t.owner = owner->handle();
        t.ownerEpoch = owner->invokeEpoch_;
        ++owner->invokeCount_;
    }
    if (!(delay > 0)) delay = 0;  // negative or not a number: at the next firing
    timers_.push(time_.time + delay, std::move(t));
}

void World::cancelInvokes(Component& owner) {
    if (owner.invokeCount_ == 0) return;
    staleTimers_ += owner.invokeCount_;
    owner.invokeCount_ = 0;
    ++owner.invokeEpoch_;
    // Long delays cancelled over and over would otherwise keep the queue growing.
    if (staleTimers_ > 256 && staleTimers_ * 2 > timers_.size()) purgeStaleTimers();
}

bool World::timerIsStale(const TimerQueue::Timer& t) const {
    if (!t.fn) return Object::resolve(t.target) == nullptr;
    if (t.owner.isNull()) return false;
    const auto* c = static_cast<const Component*>(Object::resolve(t.owner));
    return !c || c->invokeEpoch_ != t.ownerEpoch;
}

void World::purgeStaleTimers() {
    timers_.removeIf([this](const TimerQueue::Timer& t) { return timerIsStale(t); });
    staleTimers_ = 0;
}

void World::runTimed() {
    timers_.fireDue(time_.time, [this](TimerQueue::Timer& t) {
        if (t.fn) {
            if (!t.owner.isNull()) {
                auto* c = static_cast<Component*>(Object::resolve(t.owner));
                if (!c || c->invokeEpoch_ != t.ownerEpoch) {
                    if (staleTimers_ > 0) --staleTimers_;
                    return;
                }
                --c->invokeCount_;
                if (c->isDestroyed()) return;
            }
            t.fn();
        } else if (Object* o = Object::resolve(t.target)) {
            if (t.targetIsObject)
                destroy(*static_cast<SceneObject*>(o));
            else
                destroy(*static_cast<Component*>(o));
        }
    });
}

}  // namespace eng
