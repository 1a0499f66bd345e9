#include "platform/Scheduler.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/Engine.h"

namespace furrow {
namespace {
constexpr double kTimeEpsilon = 1e-6;  // float steps summed into a double drift by far less
}

SequenceHandle Scheduler::Start(Component& owner, Sequence sequence) {
    if (!sequence.valid()) return {};
    running_.push_back(std::make_unique<Running>(
        Running{nextId_++, &owner, std::move(sequence), engine_.time().frameCount}));
    Running& r = *running_.back();
    SequenceHandle handle{r.id};
    Resume(r);
    if (depth_ == 0) Compact();
    return handle;
}

void Scheduler::Stop(SequenceHandle handle) {
    for (auto& r : running_)
        if (r->id == handle.id) r->stopped = finished_ = true;
    if (depth_ == 0) Compact();
}

void Scheduler::StopAll(const Component& owner) {
    for (auto& r : running_)
        if (r->owner == &owner) r->stopped = finished_ = true;
    if (depth_ == 0) Compact();
}

bool Scheduler::IsRunning(SequenceHandle handle) const {
    return std::any_of(running_.begin(), running_.end(),
                       [&](const auto& r) { return r->id == handle.id && !r->stopped; });
}

std::size_t Scheduler::runningCount() const {
    return std::count_if(running_.begin(), running_.end(), [](const auto& r) { return !r->stopped; });
}

void Scheduler::Invoke(Component& owner, std::string name, double delay, std::function<void()> fn) {
    delayed_.push_back(std::make_unique<Delayed>(
        Delayed{nextId_++, &owner, std::move(name), engine_.time().time + delay, std::move(fn)}));
}

void Scheduler::CancelInvoke(const Component& owner, std::string_view name) {
    for (auto& d : delayed_)
        if (d->owner == &owner && d->name == name) d->cancelled = finished_ = true;
    if (depth_ == 0) Compact();
}

void Scheduler::CancelInvoke(const Component& owner) {
    for (auto& d : delayed_)
        if (d->owner == &owner) d->cancelled = finished_ = true;
    if (depth_ == 0) Compact();
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view name) const {
    return std::any_of(delayed_.begin(), delayed_.end(), [&](const auto& d) {
        return d->owner == &owner && d->name == name && !d->cancelled;
    });
}

void Scheduler::DropOwner(const Component& owner) {
    StopAll(owner);
    CancelInvoke(owner);
}

void Scheduler::RunDue() {
    ++depth_;
    // Only what exists now runs this frame: a call that schedules itself runs again later.
    const double now = engine_.time().time;
    due_.clear();
    for (auto& d : delayed_)
        if (!d->cancelled && now + kTimeEpsilon >= d->due) due_.push_back(d.get());
    std::stable_sort(due_.begin(), due_.end(), [](Delayed* a, Delayed* b) {
        return a->due != b->due ? a->due < b->due : a->order < b->order;
    });
    // By index: a call may schedule more, which joins delayed_, never due_.
    for (std::size_t i = 0; i < due_.size(); ++i) {
        Delayed* d = due_[i];
        if (d->cancelled) continue;
        d->cancelled = finished_ = true;  // runs once
        engine_.Guard(*d->owner, d->name, d->fn);
    }
    std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Running& r = *running_[i];
        if (!r.stopped && IsDue(r)) Resume(r);
    }
    --depth_;
    if (depth_ == 0) Compact();
}

bool Scheduler::IsDue(const Running& r) const {
    const FrameTime& time = engine_.time();
    if (r.lastFrame == time.frameCount) return false;
    const WaitCondition& wait = r.sequence.promise().wait;
    switch (wait.kind) {
        case WaitCondition::Kind::NextFrame: return true;
        case WaitCondition::Kind::ScaledTime: return time.time + kTimeEpsilon >= wait.until;
        case WaitCondition::Kind::RealTime: return time.unscaledTime + kTimeEpsilon >= wait.until;
        case WaitCondition::Kind::Until: {
            bool holds = false;
            engine_.Guard(*r.owner, "wait condition", [&] { holds = wait.predicate(); });
            return holds;
        }
    }
    return false;
}

void Scheduler::Resume(Running& r) {
    const FrameTime& time = engine_.time();
    r.lastFrame = time.frameCount;
    r.busy = true;
    ++depth_;
    r.sequence.Resume();
    --depth_;
    r.busy = false;
    Sequence::promise_type& promise = r.sequence.promise();
    if (promise.error) {
        std::exception_ptr error = std::exchange(promise.error, nullptr);
        engine_.ReportFailure(*r.owner, "sequence", error);
        r.stopped = finished_ = true;
    }
    if (r.sequence.done()) {
        r.stopped = finished_ = true;
        return;
    }
    // A timed wait counts from the moment the sequence started waiting.
    WaitCondition& wait = promise.wait;
    if (wait.kind == WaitCondition::Kind::ScaledTime) wait.until = time.time + wait.seconds;
    else if (wait.kind == WaitCondition::Kind::RealTime) wait.until = time.unscaledTime + wait.seconds;
}

void Scheduler::Compact() {
    if (!finished_) return;
    finished_ = false;
    std::erase_if(running_, [this](const auto& r) {
        if (r->stopped && r->busy) finished_ = true;  // its frame goes once it is off the stack
        return r->stopped && !r->busy;
    });
    std::erase_if(delayed_, [](const auto& d) { return d->cancelled; });
}

}  // namespace furrow
