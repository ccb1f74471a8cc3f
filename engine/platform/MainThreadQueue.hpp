#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

// Calls handed over from any thread, run later on the main thread in the order they were posted.
// Calls posted while the queue is being drained wait for the next drain, so a handler that
// posts again cannot keep the frame from ending.
class MainThreadQueue {
public:
    void post(std::function<void()> call);
    // Runs what was posted so far; returns how many calls ran. Main thread only.
    size_t drain();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace eng
