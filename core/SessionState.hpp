#pragma once
#include <typeinfo>

#include "engine/core/StateStore.hpp"

// The base of every piece of game state that outlives a scene: the record in memory, the run's
// options, the published templates, the scene's singletons. Each lives once per session in the
// running world's state store (eng::StateStore), never in a static member, so two worlds keep
// two sessions. T::get() is the running session's.
template <class T>
struct SessionState {
    static T& get() { return currentStore().template get<T>(); }

private:
    static eng::StateStore& currentStore();
};

// Out of line so that every state type shares one message for a call with no session running.
[[noreturn]] void noSessionRunning(const char* what);

template <class T>
eng::StateStore& SessionState<T>::currentStore() {
    eng::StateStore* store = eng::StateStore::current();
    if (!store) noSessionRunning(typeid(T).name());
    return *store;
}
