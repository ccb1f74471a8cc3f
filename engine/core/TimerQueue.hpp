#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.hpp"

namespace eng {

// Delayed calls and delayed destroys, kept in a binary heap by due time: scheduling and firing
// cost a logarithm of the pending count, never a scan. Timers due at the same time fire in the
// order they were scheduled.
class TimerQueue {
public:
    struct Timer {
        std::function<void()> fn;  // a delayed call, or empty for a delayed destroy
        Handle owner;              // a call dies with its component
        uint32_t ownerEpoch = 0;   // the owner's invoke epoch when it was scheduled
        Handle target;             // what a delayed destroy destroys
    };

    void push(double at, Timer timer);

    // The sequence number the next push gets: popDue(now, mark()) leaves out timers pushed
    // after the mark, so a call that schedules another at no delay cannot loop within a frame.
    uint64_t mark() const { return nextSeq_; }
    // Takes out the earliest timer due at `now` that was pushed before `before`.
    bool popDue(double now, uint64_t before, Timer& out);

    // Drops every timer for which dead(timer) holds.
    void removeIf(const std::function<bool(const Timer&)>& dead);

    size_t size() const { return heap_.size(); }
    bool empty() const { return heap_.empty(); }

private:
    // The heap moves these small keys; the timers themselves stay where they were put.
    struct Key {
        double at;
        uint64_t seq;
        uint32_t slot;
    };
    static bool later(const Key& a, const Key& b) {
        return a.at != b.at ? a.at > b.at : a.seq > b.seq;
    }

    std::vector<Key> heap_;
    std::vector<Timer> slots_;
    std::vector<uint32_t> freeSlots_;
    uint64_t nextSeq_ = 0;
};

}  // namespace eng
