/*
 * Passes calls between threads through one vector guarded by a mutex.
 */
#include "engine/platform/MainThreadQueue.hpp"

namespace eng {

void MainThreadQueue::post(std::function<void()> call) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(call));
}

size_t MainThreadQueue::drain() {
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard lock(mutex_);
        // Swapping empties the queue under the lock, so the calls run unlocked and may post again
        // without deadlock.
        calls.swap(pending_);
    }
    for (auto& call : calls)
        if (call) call();
    return calls.size();
}

bool MainThreadQueue::empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

}  // namespace eng
