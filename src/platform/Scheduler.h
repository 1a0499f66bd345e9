#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Sequence.h"
#include "platform/Time.h"

namespace furrow {

class Component;
class Engine;

/// Runs one engine's timed sequences and delayed calls once per frame, after Update. Due calls
/// run first, in the order they fall due; then the due sequences resume in the order they started.
class Scheduler {
public:
    explicit Scheduler(Engine& engine);
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    SequenceHandle Start(Component& owner, Sequence sequence);
    void Stop(SequenceHandle handle);
    /// Stops every sequence of owner (deactivation, destruction).
    void StopAll(const Component& owner);
    bool IsRunning(SequenceHandle handle) const;
    std::size_t runningCount() const;

    void Invoke(Component& owner, std::string name, double delay, std::function<void()> fn);
    void CancelInvoke(const Component& owner, std::string_view name);
    void CancelInvoke(const Component& owner);
    bool IsInvoking(const Component& owner, std::string_view name) const;

    /// Drops everything owned by a component that is going away.
    void DropOwner(const Component& owner);
    /// Runs the delayed calls and resumes the sequences that are due in this frame.
    void RunDue();
    /// True while a delayed call or a sequence is running.
    bool busy() const { return depth_ > 0; }

private:
    using Frame = Sequence::Handle;
    /// A waiting sequence with its start number beside it, so that ordering reads one array.
    struct Waiter {
        unsigned long long id;
        Frame frame;
    };
    /// A started sequence, owned here in start order.
    struct Running {
        Sequence sequence;
        unsigned long long id;
        Component* owner;
    };
    struct Delayed {
        unsigned long long order;
        Component* owner;
        std::string name;
        double due;
        std::function<void()> fn;
        bool cancelled = false;
    };

    void RunDueCalls();
    /// Moves the timed and conditional waiters whose moment has come to resuming_.
    void TakeDueWaiters();
    /// Runs a sequence up to its next wait and notes the frame; false when it ended.
    bool Resume(Waiter waiter, long long now);
    /// Files a suspended sequence under what it now waits for.
    void File(Waiter waiter);
    void FileForNextFrame(Waiter waiter);
    bool IsDue(const Waiter& waiter) const;
    void Ended(Sequence::promise_type& promise);
    /// The component that started the sequence numbered id.
    Component& OwnerOf(unsigned long long id) const;
    void Compact();

    Engine& engine_;
    const FrameTime& time_;
    std::vector<Running> running_;   // owns the frames, in start order (so by id)
    std::vector<Waiter> nextFrame_;  // waiting for the next frame
    std::vector<Waiter> waiting_;    // waiting for a time or a condition
    std::vector<Waiter> resuming_;   // this frame's due sequences, reused
    std::vector<std::unique_ptr<Delayed>> delayed_;
    std::vector<Delayed*> due_;  // reused every frame
    unsigned long long nextId_ = 1;
    // > 0 while RunDue walks the lists or a sequence runs: frames are destroyed only at 0, when
    // no sequence is on the stack.
    int depth_ = 0;
    bool finished_ = false;  // something ended or was cancelled since the last compaction
    bool unsorted_ = false;  // nextFrame_ is out of start order
};

}  // namespace furrow
