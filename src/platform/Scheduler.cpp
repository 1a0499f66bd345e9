#include "platform/Scheduler.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/Engine.h"

namespace furrow {
namespace {
constexpr double kTimeEpsilon = 1e-6;  // float steps summed into a double drift by far less

}  // namespace

Scheduler::Scheduler(Engine& engine) : engine_(engine), time_(engine.time()) {}

SequenceHandle Scheduler::Start(Component& owner, Sequence sequence) {
    if (!sequence.valid()) return {};
    Waiter waiter{nextId_++, sequence.handle()};
    running_.push_back({std::move(sequence), waiter.id, &owner});
    ++depth_;
    if (Resume(waiter, time_.frameCount)) File(waiter);
    --depth_;
    if (depth_ == 0) Compact();
    return SequenceHandle{waiter.id};
}

Component& Scheduler::OwnerOf(unsigned long long id) const {
    auto at = std::lower_bound(running_.begin(), running_.end(), id,
                               [](const Running& r, unsigned long long n) { return r.id < n; });
    return *at->owner;
}

void Scheduler::Ended(Sequence::promise_type& promise) {
    promise.ended = true;
    finished_ = true;
}

void Scheduler::Stop(SequenceHandle handle) {
    for (Running& r : running_)
        if (r.id == handle.id) Ended(r.sequence.promise());
    if (depth_ == 0) Compact();
}

void Scheduler::StopAll(const Component& owner) {
    for (Running& r : running_)
        if (r.owner == &owner) Ended(r.sequence.promise());
    if (depth_ == 0) Compact();
}

bool Scheduler::IsRunning(SequenceHandle handle) const {
    return std::any_of(running_.begin(), running_.end(),
                       [&](const Running& r) { return r.id == handle.id && !r.sequence.promise().ended; });
}

std::size_t Scheduler::runningCount() const {
    return std::count_if(running_.begin(), running_.end(),
                         [](const Running& r) { return !r.sequence.promise().ended; });
}

void Scheduler::Invoke(Component& owner, std::string name, double delay, std::function<void()> fn) {
    delayed_.push_back(std::make_unique<Delayed>(
        Delayed{nextId_++, &owner, std::move(name), time_.time + delay, std::move(fn)}));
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
    RunDueCalls();

    // The due sequences, in start order whatever they waited for: last frame's next-frame
    // waiters, then the timed and conditional ones whose moment has come.
    resuming_.swap(nextFrame_);
    nextFrame_.clear();
    bool unsorted = std::exchange(unsorted_, false);
    const std::size_t waitedForFrame = resuming_.size();
    TakeDueWaiters();
    auto byId = [](const Waiter& a, const Waiter& b) { return a.id < b.id; };
    if (unsorted || resuming_.size() != waitedForFrame) std::sort(resuming_.begin(), resuming_.end(), byId);

    // Those that wait for the next frame again stay in resuming_, compacted in place.
    const long long now = time_.frameCount;
    std::size_t kept = 0;
    for (std::size_t i = 0, n = resuming_.size(); i < n; ++i) {
        Waiter waiter = resuming_[i];
        Sequence::promise_type& promise = waiter.frame.promise();
        if (promise.ended) continue;
        // One started or resumed in this frame already waits as it is.
        if (promise.ranAt != now && !Resume(waiter, now)) continue;
        if (promise.wait != WaitKind::NextFrame) File(waiter);
        else if (kept++ != i) resuming_[kept - 1] = waiter;  // in place, it waits again as it was filed
    }
    resuming_.resize(kept);
    // Sequences filed during the walk (just started, say) come after those kept.
    if (!nextFrame_.empty() && kept > 0 && resuming_.back().id > nextFrame_.front().id) unsorted_ = true;
    resuming_.insert(resuming_.end(), nextFrame_.begin(), nextFrame_.end());
    resuming_.swap(nextFrame_);
    resuming_.clear();
    --depth_;
    if (depth_ == 0) Compact();
}

void Scheduler::TakeDueWaiters() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < waiting_.size(); ++i) {
        Waiter waiter = waiting_[i];
        if (waiter.frame.promise().ended) continue;
        if (IsDue(waiter)) resuming_.push_back(waiter);
        else waiting_[kept++] = waiter;
    }
    waiting_.resize(kept);
}

void Scheduler::RunDueCalls() {
    if (delayed_.empty()) return;
    // Only what exists now runs this frame: a call that schedules itself runs again later.
    const double now = time_.time;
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
}

bool Scheduler::IsDue(const Waiter& waiter) const {
    const FrameTime& time = time_;
    Sequence::promise_type& promise = waiter.frame.promise();
    switch (promise.wait) {
    case WaitKind::NextFrame: return true;
    case WaitKind::ScaledTime: return time.time + kTimeEpsilon >= promise.waitAt;
    case WaitKind::RealTime: return time.unscaledTime + kTimeEpsilon >= promise.waitAt;
    case WaitKind::Until: {
        if (promise.ranAt == time.frameCount) return false;  // tested once per frame
        bool holds = false;
        engine_.Guard(OwnerOf(waiter.id), "wait condition", [&] { holds = (*promise.until)(); });
        return holds;
    }
    }
    return false;
}

// Called with depth_ raised (by RunDue, or by Start around it), so no frame goes meanwhile.
inline bool Scheduler::Resume(Waiter waiter, long long now) {
    Sequence::promise_type& promise = waiter.frame.promise();
    promise.ranAt = now;
    try {
        waiter.frame.resume();
    } catch (...) {
        engine_.ReportFailure(OwnerOf(waiter.id), "sequence", std::current_exception());
    }
    if (!promise.ended) [[likely]]
        return true;
    Ended(promise);
    return false;
}

void Scheduler::FileForNextFrame(Waiter waiter) {
    if (!nextFrame_.empty() && nextFrame_.back().id > waiter.id) unsorted_ = true;
    nextFrame_.push_back(waiter);
}

void Scheduler::File(Waiter waiter) {
    Sequence::promise_type& promise = waiter.frame.promise();
    switch (promise.wait) {
    case WaitKind::NextFrame: FileForNextFrame(waiter); return;
    // A timed wait counts from the moment the sequence started waiting.
    case WaitKind::ScaledTime: promise.waitAt += time_.time; break;
    case WaitKind::RealTime: promise.waitAt += time_.unscaledTime; break;
    case WaitKind::Until: break;
    }
    waiting_.push_back(waiter);
}

void Scheduler::Compact() {
    if (!finished_) return;
    finished_ = false;
    // The lists drop a stopped sequence before its frame goes.
    auto gone = [](Frame frame) { return frame.promise().ended; };
    std::erase_if(nextFrame_, [&](const Waiter& w) { return gone(w.frame); });
    std::erase_if(waiting_, [&](const Waiter& w) { return gone(w.frame); });
    std::erase_if(running_, [&](const Running& r) { return gone(r.sequence.handle()); });
    std::erase_if(delayed_, [](const auto& d) { return d->cancelled; });
}

}  // namespace furrow
