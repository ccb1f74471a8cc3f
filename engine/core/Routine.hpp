#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

using RoutineId = uint64_t;

// What a suspended routine waits for.
struct WaitSpec {
    enum class Kind { NextFrame, Seconds, Realtime, EndOfFrame, FixedStep, Until, While };
    Kind kind = Kind::NextFrame;
    double seconds = 0;  // duration for Seconds/Realtime; turned into a deadline by the scheduler
    std::function<bool()> condition;
};

class RoutineScheduler;

// A resumable routine: a C++ coroutine owned by a component. Written as a function returning
// Routine that uses co_await on the waits below (or on another Routine, which runs as a child
// and is awaited to its end).
class Routine {
public:
    struct promise_type {
        WaitSpec wait;
        RoutineScheduler* scheduler = nullptr;
        RoutineId id = 0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        template <class A>
        A&& await_transform(A&& awaitable) {
            return std::forward<A>(awaitable);
        }
        struct ChildAwait;
        ChildAwait await_transform(Routine child);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// The awaitable for every wait: it records the wait in the routine's promise and suspends.
struct WaitAwait {
    WaitSpec request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { h.promise().wait = request; }
    void await_resume() const noexcept {}
};

// Scaled time: stops while the time scale is 0.
inline WaitAwait wait(double seconds) {
    return {{WaitSpec::Kind::Seconds, seconds, {}}};
}
inline WaitAwait waitRealtime(double seconds) {
    return {{WaitSpec::Kind::Realtime, seconds, {}}};
}
inline WaitAwait nextFrame() {
    return {{WaitSpec::Kind::NextFrame, 0, {}}};
}
inline WaitAwait endOfFrame() {
    return {{WaitSpec::Kind::EndOfFrame, 0, {}}};
}
inline WaitAwait nextFixedStep() {
    return {{WaitSpec::Kind::FixedStep, 0, {}}};
}
inline WaitAwait waitUntil(std::function<bool()> pred) {
    return {{WaitSpec::Kind::Until, 0, std::move(pred)}};
}
inline WaitAwait waitWhile(std::function<bool()> pred) {
    return {{WaitSpec::Kind::While, 0, std::move(pred)}};
}

struct Routine::promise_type::ChildAwait {
    WaitSpec request;
    bool await_ready() const noexcept { return !request.condition; }
    void await_suspend(Routine::Handle h) const { h.promise().wait = request; }
    void await_resume() const noexcept {}
};

}  // namespace eng
