#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace furrow {

class Component;

/// What a suspended sequence waits for. Filled in by the awaitables below; read by the scheduler.
struct WaitCondition {
    enum class Kind { NextFrame, ScaledTime, RealTime, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0;               ///< for the timed kinds: how long, from the moment of waiting
    double until = 0;                 ///< the scaled or clock time to reach; set by the scheduler
    std::function<bool()> predicate;  ///< for Until: tested once per frame (left over after other kinds)
};

/// A timed sequence: a C++20 coroutine that waits between its steps. Lazy: nothing runs until
/// Component::StartCoroutine, which runs it at once up to its first wait. Owned by its component.
class Sequence {
public:
    struct promise_type {
        WaitCondition wait;
        std::exception_ptr error;
        // Kept by the scheduler in the frame itself, so that a resume touches one block of memory.
        unsigned long long id = 0;
        Component* owner = nullptr;
        long long lastFrame = -1;  ///< a sequence resumes at most once per frame
        bool ended = false;        ///< it will not resume: it finished, failed or was stopped

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            ended = true;
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept {
            error = std::current_exception();
            ended = true;
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    /// Runs the sequence up to its next wait or its end.
    void Resume() { handle_.resume(); }
    promise_type& promise() const { return handle_.promise(); }
    Handle handle() const { return handle_; }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
/// A timed or next-frame wait: two plain values, so awaiting costs no more than storing them.
struct WaitAwaitable {
    WaitCondition::Kind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept {
        WaitCondition& wait = h.promise().wait;
        wait.kind = kind;
        wait.seconds = seconds;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Wait N seconds of scaled game time (crawls while paused).
inline detail::WaitAwaitable WaitForSeconds(double seconds) { return {WaitCondition::Kind::ScaledTime, seconds}; }

/// Wait N seconds of clock time, whatever the time scale.
inline detail::WaitAwaitable WaitForSecondsRealtime(double seconds) { return {WaitCondition::Kind::RealTime, seconds}; }

/// Resume in the next frame.
inline detail::WaitAwaitable NextFrame() { return {WaitCondition::Kind::NextFrame, 0}; }

/// Wait until the predicate holds; tested now, then once per frame.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Sequence::Handle h) {
        WaitCondition& wait = h.promise().wait;
        wait.kind = WaitCondition::Kind::Until;
        wait.predicate = std::move(predicate);
    }
    void await_resume() const noexcept {}
};

/// Identifies one started sequence for StopCoroutine. 0 is "none".
struct SequenceHandle {
    unsigned long long id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

}  // namespace furrow
