// Timed routines as C++20 coroutines:
//     Routine Blink() { for (;;) { co_await WaitForSeconds{0.5f}; toggle(); } }
//     StartCoroutine(Blink());
// A routine runs at once up to its first wait; the engine resumes it on the frame
// its wait is over. Waits count scaled game time, so they stand still while the
// time scale is 0, except a zero wait, which always ends on the next frame.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace tl {

using RoutineId = uint64_t;

struct RoutineWait {
    enum class Kind { None, Seconds, RealSeconds, Until };
    Kind kind = Kind::None;
    double seconds = 0;
    std::function<bool()> until;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        bool fresh = false;  // the wait was just set and has not been stamped yet
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    Handle release() { return std::exchange(h_, {}); }
    bool done() const { return !h_ || h_.done(); }

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        h.promise().wait = std::move(wait);
        h.promise().fresh = true;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of scaled game time (0: until the next frame).
struct WaitForSeconds {
    float seconds = 0;
    detail::WaitAwaiter operator co_await() const {
        return {{RoutineWait::Kind::Seconds, seconds, {}}};
    }
};

// Waits seconds of unscaled time, passing even while the time scale is 0.
struct WaitForSecondsRealtime {
    float seconds = 0;
    detail::WaitAwaiter operator co_await() const {
        return {{RoutineWait::Kind::RealSeconds, seconds, {}}};
    }
};

// Resumes on the next frame.
struct NextFrame {
    detail::WaitAwaiter operator co_await() const {
        return {{RoutineWait::Kind::Seconds, 0.0, {}}};
    }
};

// Resumes on the first frame the condition holds (tested once a frame).
struct WaitUntil {
    std::function<bool()> condition;
    detail::WaitAwaiter operator co_await() const {
        return {{RoutineWait::Kind::Until, 0.0, condition}};
    }
};

}  // namespace tl
