#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.hpp"

namespace eng {

// Delayed calls and delayed destroys, kept in a sorted wheel: a ring of buckets, each a 256th
// of a second of the scaled clock, covering the next four seconds; later ones wait in a heap
// and move to the wheel as their time comes near. Scheduling is an append; firing sorts only what
// is due. Timers due in one firing run by due time, ties in the order they were scheduled.
class TimerQueue {
public:
    struct Timer {
        std::function<void()> fn;     // a delayed call, or empty for a delayed destroy
        Handle owner;                 // a call dies with its component
        uint32_t ownerEpoch = 0;      // the owner's invoke epoch when it was scheduled
        Handle target;                // what a delayed destroy destroys
        bool targetIsObject = false;  // a scene object, else a component
    };

    TimerQueue();

    void push(double at, Timer&& timer);

    // Hands every timer due at `now` to fire, earliest first. Timers pushed meanwhile wait for
    // the next call, so a call that schedules another at no delay cannot loop.
    template <class Fire>
    void fireDue(double now, Fire&& fire) {
        gatherDue(now);
        for (; readyPos_ < ready_.size(); ++readyPos_) {
            const Key& key = ready_[readyPos_];
            if (key.slot == kDropped) continue;  // by removeIf while firing
            Timer t = take(key);
            fire(t);
        }
        ready_.clear();
        readyPos_ = 0;
    }

    // Drops every timer for which dead(timer) holds.
    void removeIf(const std::function<bool(const Timer&)>& dead);

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

private:
    // A destroy travels in its key; only calls keep their function in a slot, since writing to
    // a slot freed in due order is a cache miss. The sequence number wraps; it only orders
    // timers due at the same moment, which are never two billion schedulings apart.
    struct Key {
        double at;
        uint32_t seq;
        uint32_t slot;  // a call's slot, or one of the marks below
        Handle target;  // a destroy's target
    };
    static constexpr uint32_t kDropped = ~0u;
    static constexpr uint32_t kDestroyObject = ~0u - 1;
    static constexpr uint32_t kDestroyComponent = ~0u - 2;
    static constexpr double kTicksPerSecond = 256;
    // Four seconds: most delays fit, and a wheel that small stays warm in the cache.
    static constexpr int64_t kWheelSize = 1024;  // a power of two

    // Function objects rather than functions, so that sorting and the heap inline them.
    struct Earlier {
        bool operator()(const Key& a, const Key& b) const {
            return a.at != b.at ? a.at < b.at : static_cast<int32_t>(a.seq - b.seq) < 0;
        }
    };
    struct Later {
        bool operator()(const Key& a, const Key& b) const { return Earlier{}(b, a); }
    };
    static int64_t tickOf(double at);
    std::vector<Key>& bucket(int64_t tick) { return wheel_[tick & (kWheelSize - 1)]; }

    void place(const Key& key);  // into the wheel, or the far heap beyond its reach
    void pullNear();             // far timers that the wheel now reaches
    void gatherDue(double now);  // into ready_, sorted
    bool isDead(const Key& key, const std::function<bool(const Timer&)>& dead) const;
    Timer take(const Key& key);

    std::vector<std::vector<Key>> wheel_;
    std::vector<Key> far_;  // a heap, earliest on top
    std::vector<Key> ready_;
    size_t readyPos_ = 0;
    int64_t cursor_ = 0;  // the tick of the oldest bucket not yet emptied
    std::vector<Timer> slots_;
    std::vector<uint32_t> freeSlots_;
    uint32_t nextSeq_ = 0;
    size_t count_ = 0;
};

}  // namespace eng
