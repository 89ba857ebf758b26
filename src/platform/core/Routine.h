#pragma once
// Timed routines on C++20 coroutines. A routine is a member function returning
// `Routine` that waits with `co_await WaitSeconds{s}` (game time; resumes on the first
// frame at or after) or `co_await NextFrame{}`. It never resumes in the frame it
// suspended in.
#include <coroutine>
#include <cstdint>

namespace kh {

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
public:
    struct promise_type {
        double wakeTime = 0;
        uint64_t suspendFrame = 0;
        bool waitsTime = false;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using CoHandle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(CoHandle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    CoHandle Release() {
        CoHandle h = h_;
        h_ = nullptr;
        return h;
    }

private:
    CoHandle h_ = nullptr;
};

// Both waits record when they were made; the scheduler resumes them later.
struct WaitSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const noexcept;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace kh
