#include "platform/Scheduler.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Time.h"

namespace furrow {
namespace {
constexpr double kTimeEpsilon = 1e-6;  // float steps summed into a double drift by far less
}

SequenceHandle Scheduler::Start(Component& owner, Sequence sequence) {
    if (!sequence.valid()) return {};
    running_.push_back(std::make_unique<Running>(
        Running{nextId_++, &owner, std::move(sequence), Time::frameCount}));
    Running& r = *running_.back();
    SequenceHandle handle{r.id};
    Resume(r);
    if (depth_ == 0) Compact();
    return handle;
}

void Scheduler::Stop(SequenceHandle handle) {
    for (auto& r : running_)
        if (r->id == handle.id) r->stopped = true;
    if (depth_ == 0) Compact();
}

void Scheduler::StopAll(const Component& owner) {
    for (auto& r : running_)
        if (r->owner == &owner) r->stopped = true;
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
        Delayed{nextId_++, &owner, std::move(name), Time::time + delay, std::move(fn)}));
}

void Scheduler::CancelInvoke(const Component& owner, std::string_view name) {
    for (auto& d : delayed_)
        if (d->owner == &owner && d->name == name) d->cancelled = true;
    if (depth_ == 0) Compact();
}

void Scheduler::CancelInvoke(const Component& owner) {
    for (auto& d : delayed_)
        if (d->owner == &owner) d->cancelled = true;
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
    std::vector<Delayed*> due;
    for (auto& d : delayed_)
        if (!d->cancelled && Time::time + kTimeEpsilon >= d->due) due.push_back(d.get());
    std::stable_sort(due.begin(), due.end(), [](Delayed* a, Delayed* b) {
        return a->due != b->due ? a->due < b->due : a->order < b->order;
    });
    for (Delayed* d : due) {
        if (d->cancelled) continue;
        d->cancelled = true;  // runs once
        Engine::Current().Guard(*d->owner, d->name, d->fn);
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
    if (r.lastFrame == Time::frameCount) return false;
    const WaitCondition& wait = r.sequence.promise().wait;
    switch (wait.kind) {
        case WaitCondition::Kind::NextFrame: return true;
        case WaitCondition::Kind::ScaledTime: return Time::time + kTimeEpsilon >= wait.until;
        case WaitCondition::Kind::RealTime: return Time::unscaledTime + kTimeEpsilon >= wait.until;
        case WaitCondition::Kind::Until: {
            bool holds = false;
            Engine::Current().Guard(*r.owner, "wait condition", [&] { holds = wait.predicate(); });
            return holds;
        }
    }
    return false;
}

void Scheduler::Resume(Running& r) {
    r.lastFrame = Time::frameCount;
    r.busy = true;
    ++depth_;
    r.sequence.Resume();
    --depth_;
    r.busy = false;
    if (auto error = r.sequence.promise().error) {
        r.sequence.promise().error = nullptr;
        Engine::Current().ReportFailure(*r.owner, "sequence", error);
        r.stopped = true;
    }
    if (r.sequence.done()) r.stopped = true;
}

void Scheduler::Compact() {
    std::erase_if(running_, [](const auto& r) { return r->stopped && !r->busy; });
    std::erase_if(delayed_, [](const auto& d) { return d->cancelled; });
}

}  // namespace furrow
