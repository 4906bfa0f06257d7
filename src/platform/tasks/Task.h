#pragma once
// Timed tasks: C++20 coroutines that run in steps on the main loop. A task is started on a
// component by name (Component::StartTask) and waits between steps with `co_await`:
//   co_await NextFrame();          co_await WaitSeconds(2);     (game time, stands still at scale
//   0) co_await WaitRealSeconds(1);   co_await WaitUntil([&] { return done; }); co_await
//   OtherTask();          (runs a sub-task to its end)
// Every wait lasts at least until the next frame.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "platform/time/Deadlines.h"

namespace app {

class Task {
  public:
    struct promise_type {
        std::function<bool()> ready;                // the current wait; empty means "go on"
        WaitDue due;                                // when the current wait is over
        std::coroutine_handle<promise_type> child;  // sub-task being awaited, owned
        std::exception_ptr error;

        promise_type() = default;
        promise_type(const promise_type&) = delete;
        promise_type& operator=(const promise_type&) = delete;
        // Freeing a task's frame frees the sub-task it awaits, and so down the chain.
        ~promise_type() {
            if (child) child.destroy();
        }

        Task get_return_object() {
            return Task(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : h_(h) {}
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Task() { Reset(); }

    bool Valid() const { return static_cast<bool>(h_); }
    bool Done() const { return !h_ || h_.done(); }
    /// The coroutine, still owned by this task object.
    Handle Coroutine() const { return h_; }
    /// Takes the coroutine out of the task object; the caller frees it from then on.
    Handle Release() { return std::exchange(h_, {}); }

    // Awaiting a task runs it as a sub-task; the awaiting task goes on when it has ended.
    bool await_ready() const noexcept { return !h_; }
    void await_suspend(Handle parent) { parent.promise().child = Release(); }
    void await_resume() const noexcept {}

  private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

/// Base of the waits: suspends the task with a readiness test checked once per frame.
struct WaitCondition {
    std::function<bool()> ready;
    WaitDue due;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h);
    void await_resume() const noexcept {}
};

/// Waits until the next frame.
WaitCondition NextFrame();
/// Waits `seconds` of game time: stands still while the time scale is 0.
WaitCondition WaitSeconds(float seconds);
/// Waits `seconds` of real time, whatever the time scale.
WaitCondition WaitRealSeconds(float seconds);
/// Waits until `condition` holds, tested once per frame.
WaitCondition WaitUntil(std::function<bool()> condition);
/// Waits while `condition` holds, tested once per frame.
WaitCondition WaitWhile(std::function<bool()> condition);

}  // namespace app
