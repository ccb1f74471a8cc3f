#pragma once
#include <atomic>

namespace eng {

// The request to end the application; the main loop finishes the frame and stops when it is set.
class QuitSignal {
public:
    void request() { requested_ = true; }
    bool requested() const { return requested_; }

private:
    std::atomic<bool> requested_{false};
};

}  // namespace eng
