#pragma once
#include <coroutine>
#include <functional>
#include <utility>

#include "platform/ComponentMemory.h"

namespace furrow {

/// What a suspended sequence waits for: set by the awaitables below, read by the scheduler.
enum class WaitKind : unsigned char { NextFrame, ScaledTime, RealTime, Until };

/// A timed sequence: a C++20 coroutine that waits between its steps. Lazy: nothing runs until
/// Component::StartCoroutine, which runs it at once up to its first wait. Owned by its component.
class Sequence {
public:
    struct promise_type {
        // A resume reads these beside the frame's own resume address; what the scheduler knows of a
        // sequence besides (its number, its owner) it keeps in its own lists. Plain values only, so
        // that a frame is small (one cache line for a simple sequence), needs no clean-up of its
        // own, and is cut from memory beside the other frames of its size.
        bool ended = false;  ///< it will not resume: it finished, failed or was stopped
        WaitKind wait = WaitKind::NextFrame;
        long long ranAt = -1;  ///< the frame it last ran in: a sequence resumes at most once per frame
        /// For the timed waits: how long, from the moment of waiting, until the scheduler files
        /// the wait; from then the scaled or clock time to reach.
        double waitAt = 0;
        /// For Until: tested once per frame. Owned by the Sequence that owns the frame.
        std::function<bool()>* until = nullptr;

        static void* operator new(std::size_t size) { return ComponentMemory::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) { ComponentMemory::Free(frame, size); }

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            ended = true;
            return {};
        }
        void return_void() noexcept {}
        /// A failure ends the sequence and goes on to whoever resumed it (the scheduler logs it).
        void unhandled_exception() {
            ended = true;
            throw;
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
    promise_type& promise() const { return handle_.promise(); }
    Handle handle() const { return handle_; }

private:
    void Reset() {
        if (handle_) {
            delete handle_.promise().until;
            handle_.destroy();
        }
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
/// A timed or next-frame wait: two plain values, so awaiting costs no more than storing them.
struct WaitAwaitable {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept {
        h.promise().wait = kind;
        h.promise().waitAt = seconds;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Wait N seconds of scaled game time (crawls while paused).
inline detail::WaitAwaitable WaitForSeconds(double seconds) { return {WaitKind::ScaledTime, seconds}; }

/// Wait N seconds of clock time, whatever the time scale.
inline detail::WaitAwaitable WaitForSecondsRealtime(double seconds) { return {WaitKind::RealTime, seconds}; }

namespace detail {
/// The next-frame wait: nothing to carry, so a sequence's frame keeps nothing for it.
struct NextFrameAwaitable {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept { h.promise().wait = WaitKind::NextFrame; }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Resume in the next frame.
inline detail::NextFrameAwaitable NextFrame() { return {}; }

/// Wait until the predicate holds; tested now, then once per frame.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Sequence::Handle h) {
        Sequence::promise_type& promise = h.promise();
        auto* until = new std::function<bool()>(std::move(predicate));
        delete promise.until;
        promise.until = until;
        promise.wait = WaitKind::Until;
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
