#include "engine/core/TimerQueue.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace eng {

TimerQueue::TimerQueue() : wheel_(kWheelSize) {}

int64_t TimerQueue::tickOf(double at) {
    // Far beyond any game's clock; keeps the conversion defined for absurd delays.
    constexpr double kLimit = 1e15;
    if (std::isnan(at)) return 0;
    return static_cast<int64_t>(std::floor(std::clamp(at, -kLimit, kLimit) * kTicksPerSecond));
}

void TimerQueue::push(double at, Timer&& timer) {
    Key key{at, nextSeq_++, 0, {}};
    if (!timer.fn) {
        key.slot = timer.targetIsObject ? kDestroyObject : kDestroyComponent;
        key.target = timer.target;
    } else if (!freeSlots_.empty()) {
        key.slot = freeSlots_.back();
        freeSlots_.pop_back();
        slots_[key.slot] = std::move(timer);
    } else {
        key.slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back(std::move(timer));
    }
    ++count_;
    place(key);
}

void TimerQueue::place(const Key& key) {
    // One already past goes in the oldest bucket, which the next firing looks at.
    const int64_t tick = std::max(tickOf(key.at), cursor_);
    if (tick - cursor_ < kWheelSize) {
        bucket(tick).push_back(key);
    } else {
        far_.push_back(key);
        std::push_heap(far_.begin(), far_.end(), Later{});
    }
}

void TimerQueue::pullNear() {
    while (!far_.empty() && tickOf(far_.front().at) - cursor_ < kWheelSize) {
        std::pop_heap(far_.begin(), far_.end(), Later{});
        const Key key = far_.back();
        far_.pop_back();
        place(key);
    }
}

void TimerQueue::gatherDue(double now) {
    // Buckets follow each other in time, so sorting each on its own sorts them all.
    const auto append = [this](auto first, auto last) {
        const size_t from = ready_.size();
        ready_.insert(ready_.end(), first, last);
        std::sort(ready_.begin() + from, ready_.end(), Earlier{});
    };
    const int64_t nowTick = tickOf(now);
    if (nowTick > cursor_) {
        // Every bucket before the one holding `now` is due whole.
        const int64_t end = std::min(nowTick, cursor_ + kWheelSize);
        for (int64_t t = cursor_; t < end; ++t) {
            std::vector<Key>& b = bucket(t);
            if (b.empty()) continue;
            append(b.begin(), b.end());
            b.clear();
        }
        cursor_ = nowTick;
        pullNear();
    }
    // The bucket holding `now` is due only up to it.
    std::vector<Key>& current = bucket(cursor_);
    const auto notDue = std::stable_partition(current.begin(), current.end(),
                                              [now](const Key& k) { return k.at <= now; });
    append(current.begin(), notDue);
    current.erase(current.begin(), notDue);
    // Far timers are all later than the wheel's, so they join in order even after a long jump.
    assert(std::is_sorted(ready_.begin(), ready_.end(), Earlier{}));
}

TimerQueue::Timer TimerQueue::take(const Key& key) {
    --count_;
    if (key.slot == kDestroyObject || key.slot == kDestroyComponent) {
        Timer t;
        t.target = key.target;
        t.targetIsObject = key.slot == kDestroyObject;
        return t;
    }
    // The moved-from timer holds nothing; the next push into the slot overwrites it.
    freeSlots_.push_back(key.slot);
    return std::move(slots_[key.slot]);
}

bool TimerQueue::isDead(const Key& key, const std::function<bool(const Timer&)>& dead) const {
    if (key.slot == kDropped) return false;
    if (key.slot != kDestroyObject && key.slot != kDestroyComponent) return dead(slots_[key.slot]);
    Timer t;
    t.target = key.target;
    t.targetIsObject = key.slot == kDestroyObject;
    return dead(t);
}

void TimerQueue::removeIf(const std::function<bool(const Timer&)>& dead) {
    const auto drop = [&](const Key& k) {
        if (!isDead(k, dead)) return false;
        --count_;
        if (k.slot != kDestroyObject && k.slot != kDestroyComponent) {
            slots_[k.slot] = Timer{};
            freeSlots_.push_back(k.slot);
        }
        return true;
    };
    for (auto& b : wheel_)
        if (!b.empty()) std::erase_if(b, drop);
    if (std::erase_if(far_, drop) > 0) std::make_heap(far_.begin(), far_.end(), Later{});
    // Timers already handed out for firing keep their place but are skipped.
    for (size_t i = readyPos_ + 1; i < ready_.size(); ++i)
        if (drop(ready_[i])) ready_[i].slot = kDropped;
}

}  // namespace eng
