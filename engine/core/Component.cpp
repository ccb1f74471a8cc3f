/*
 * Passes a component's enable changes, routines and delayed calls to the world it reaches through
 * owner_. Those calls do nothing without an owner, while node and world follow the pointer
 * unchecked and need an attached component.
 */
#include "engine/core/Component.hpp"

#include <cassert>

#include "engine/core/SceneObject.hpp"
#include "engine/core/World.hpp"

namespace eng {

// Owner, order, listing and routine state keep their defaults, so a copy starts unattached and
// unlisted.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() {
    assert(!listed_ && "a freed component must have left the phase lists");
}

Node& Component::node() const {
    return owner_->node();
}

World& Component::world() const {
    return owner_->world();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // In these cases only the flag is stored, and no lifecycle call follows from here.
    if (!owner_ || owner_->isTemplate() || destroyed_) return;
    owner_->world().refreshComponent(*this);
}

// Returns 0 when the routine is refused.
RoutineId Component::startRoutine(Routine routine) {
    // As in most engines, an inactive object cannot start routines: they would never run.
    if (!owner_ || !owner_->activeInHierarchy() || destroyed_) return 0;
    return world().routines().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) {
    if (owner_) world().routines().stop(id);
}

void Component::stopAllRoutines() {
    if (owner_) world().routines().stopAll(*this);
}

bool Component::isRoutineRunning(RoutineId id) const {
    return owner_ && world().routines().isRunning(id);
}

void Component::invoke(std::function<void()> fn, float delay) {
    if (owner_ && !owner_->isTemplate()) world().invoke(this, std::move(fn), delay);
}

void Component::cancelInvokes() {
    if (owner_) world().cancelInvokes(*this);
}

}  // namespace eng
