#include "engine/core/TimerQueue.hpp"

#include <algorithm>

namespace eng {

void TimerQueue::push(double at, Timer timer) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
        slots_[slot] = std::move(timer);
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back(std::move(timer));
    }
    heap_.push_back(Key{at, nextSeq_++, slot});
    std::push_heap(heap_.begin(), heap_.end(), later);
}

bool TimerQueue::popDue(double now, uint64_t before, Timer& out) {
    if (heap_.empty()) return false;
    const Key& top = heap_.front();
    if (top.at > now || top.seq >= before) return false;
    std::pop_heap(heap_.begin(), heap_.end(), later);
    const uint32_t slot = heap_.back().slot;
    heap_.pop_back();
    out = std::move(slots_[slot]);
    slots_[slot] = Timer{};
    freeSlots_.push_back(slot);
    return true;
}

void TimerQueue::removeIf(const std::function<bool(const Timer&)>& dead) {
    const auto gone = std::remove_if(heap_.begin(), heap_.end(), [&](const Key& k) {
        if (!dead(slots_[k.slot])) return false;
        slots_[k.slot] = Timer{};
        freeSlots_.push_back(k.slot);
        return true;
    });
    if (gone == heap_.end()) return;
    heap_.erase(gone, heap_.end());
    std::make_heap(heap_.begin(), heap_.end(), later);
}

}  // namespace eng
