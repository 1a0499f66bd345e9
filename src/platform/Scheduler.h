#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Sequence.h"

namespace furrow {

class Component;
class Engine;

/// Runs one engine's timed sequences and delayed calls once per frame, after Update.
class Scheduler {
public:
    explicit Scheduler(Engine& engine) : engine_(engine) {}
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

private:
    struct Running {
        unsigned long long id;
        Component* owner;
        Sequence sequence;
        long long lastFrame;  // a sequence resumes at most once per frame
        bool stopped = false;
        bool busy = false;    // inside Resume: its frame must not be destroyed now
    };
    struct Delayed {
        unsigned long long order;
        Component* owner;
        std::string name;
        double due;
        std::function<void()> fn;
        bool cancelled = false;
    };

    void Resume(Running& running);
    bool IsDue(const Running& running) const;
    void Compact();

    Engine& engine_;
    std::vector<std::unique_ptr<Running>> running_;
    std::vector<std::unique_ptr<Delayed>> delayed_;
    std::vector<Delayed*> due_;  // reused every frame
    unsigned long long nextId_ = 1;
    int depth_ = 0;        // > 0 while RunDue walks the lists
    bool finished_ = false;  // something stopped or was cancelled since the last compaction
};

}  // namespace furrow
