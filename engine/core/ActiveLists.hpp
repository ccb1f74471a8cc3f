#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Object.hpp"

namespace eng {

class Component;

// The components each per-frame phase calls: only those whose type overrides the phase's hook
// and that are active and enabled, in the order they were attached, so a world full of idle
// components costs nothing per frame.
//
// Joining and leaving are cheap and never reorder the others:
// - a component that becomes active and enabled waits outside the lists and joins at the start
//   of the next phase run (so one added or enabled during a phase runs from the next phase);
// - one that leaves (disabled, deactivated, destroyed) is blanked where it stands and is not
//   called again, even later in the phase that is running; the blanks go between phases.
class ActiveLists {
public:
    enum Phase { kFixedUpdate, kUpdate, kLateUpdate, kPhaseCount };

    void add(Component& c);     // c is now active and enabled
    void remove(Component& c);  // c is no longer (or is going away)

    // Calls the phase's hook on each listed component that has started.
    void run(Phase phase);

    // Joins the waiting components and drops the blanks, unless a phase is running.
    void settle();

    // Components a phase would call now (joined or waiting), started or not.
    size_t count(Phase phase) const;

private:
    struct Entry {
        uint64_t order;
        Component* component;  // null once it left
    };
    struct Waiting {
        uint64_t order;
        Handle handle;   // the component may be freed before it joins
        uint32_t stamp;  // only the latest joining counts
    };
    struct List {
        std::vector<Entry> entries;  // sorted by order
        bool hasBlanks = false;
    };

    template <void (Component::*hook)()>
    void callEach(const List& list);
    void join();
    void dropBlanks(List& list);

    List lists_[kPhaseCount];
    std::vector<Waiting> waiting_;
    std::vector<Entry> joining_;  // scratch for join()
    int running_ = 0;
};

}  // namespace eng
