/*
 * Tracks which store is current and empties stores. A Scope swaps scopedStore and puts the former
 * one back when it ends, so scopes must end in the reverse order of their making; each swap calls
 * refreshCurrent() to renew the cached choice.
 */
#include "engine/core/StateStore.hpp"

#include <atomic>

#include "engine/core/World.hpp"

namespace eng {
namespace {

std::shared_ptr<StateStore> scopedStore;

}  // namespace

size_t StateStore::nextSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

void StateStore::clear() {
    // A state object's destructor may ask for another state: take each out before it goes.
    while (!made_.empty()) {
        const size_t slot = made_.back();
        made_.pop_back();
        // This leaves the slot null, so a get() from the destructor makes a new object and lists
        // it in made_, and the loop drops that one next.
        std::unique_ptr<Slot> s = std::move(slots_[slot]);
        s.reset();
    }
    slots_.clear();
}

void StateStore::refreshCurrent() {
    if (World* running = World::running())
        current_ = &running->state();
    else if (scopedStore)
        current_ = scopedStore.get();
    else if (World* world = World::current())
        current_ = &world->state();
    else
        current_ = nullptr;
}

std::shared_ptr<StateStore> StateStore::scoped() {
    return scopedStore;
}

StateStore::Scope::Scope(std::shared_ptr<StateStore> store)
    : store_(std::move(store)), previous_(std::move(scopedStore)) {
    scopedStore = store_;
    refreshCurrent();
}

StateStore::Scope::~Scope() {
    scopedStore = std::move(previous_);
    refreshCurrent();
}

}  // namespace eng
