/*
 * Advances stored tweens and writes the result into their targets' local position or scale. Step
 * moves time on, ValueAt turns progress into a point on the path, and Write stores it. Tweens live
 * in a map keyed by rising ids, and ending one only sets its killed flag; the entry is erased at
 * the end of Step. Find, KillTarget and Step therefore test both the flag and the target handle
 * before they touch the target, which Complete and Write rely on.
 */
#include "platform/TweenRunner.h"

#include <cmath>

#include "platform/Debug.h"
#include "platform/GameObject.h"

namespace furrow {
namespace {
float Eased(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        // The two halves meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    }
    return t;
}
}  // namespace

unsigned long long TweenRunner::Add(TweenState tween) {
    unsigned long long id = nextId_++;
    tweens_.emplace(id, std::move(tween));
    return id;
}

TweenState* TweenRunner::Find(unsigned long long id) {
    auto it = tweens_.find(id);
    return it == tweens_.end() || it->second.killed || !it->second.target ? nullptr : &it->second;
}

void TweenRunner::Kill(unsigned long long id, bool complete) {
    TweenState* tween = Find(id);
    if (!tween) return;
    if (complete) Complete(*tween);
    else tween->killed = true;
}

int TweenRunner::KillTarget(const Transform* target, bool complete) {
    int killed = 0;
    for (auto& [id, tween] : tweens_) {
        if (tween.killed || tween.target != target || !tween.target) continue;
        if (complete) Complete(tween);
        else tween.killed = true;
        ++killed;
    }
    return killed;
}

std::size_t TweenRunner::activeCount() const {
    std::size_t n = 0;
    // A tween whose target is gone drops out of the count at once, even before Step marks it
    // killed.
    for (const auto& [id, tween] : tweens_) n += !tween.killed && tween.target;
    return n;
}

void TweenRunner::Step(float unscaledDelta, float scaledDelta) {
    const unsigned long long last = nextId_;  // tweens made by OnComplete start next frame
    for (auto it = tweens_.begin(); it != tweens_.end() && it->first < last; ++it) {
        TweenState& tween = it->second;
        if (tween.killed) continue;
        if (!tween.target) {
            // The callback does not run here: a destroyed target ends the tween without completing
            // it.
            tween.killed = true;
            continue;
        }
        // The start value is read at the first step, not in Add, so changes made to the target in
        // between are kept.
        if (!tween.started) {
            tween.start = tween.property == TweenState::Property::LocalScale ? tween.target->localScale
                                                                             : tween.target->localPosition;
            tween.started = true;
        }
        tween.elapsed += tween.unscaled ? unscaledDelta : scaledDelta;
        if (tween.duration <= 0) {
            // Without a duration each step counts as one cycle, so loops = 3 completes on the
            // third step, while a negative loops rewrites the end value every step.
            if (tween.loops >= 0 && ++tween.completedLoops >= tween.loops) Complete(tween);
            else Write(tween, ValueAt(tween, 1));
            continue;
        }
        if (tween.elapsed >= tween.duration) {
            // A long frame can cover several cycles: elapsed 1.2 with duration 0.5 gives 2 cycles,
            // leaving 0.2, which is 0.4 of the next.
            auto cycles = static_cast<long long>(std::floor(tween.elapsed / tween.duration));
            if (tween.loops >= 0 && tween.completedLoops + cycles >= tween.loops) {
                Complete(tween);
                continue;
            }
            tween.completedLoops += static_cast<int>(cycles);
            tween.elapsed -= static_cast<double>(cycles) * tween.duration;
        }
        Write(tween, ValueAt(tween, static_cast<float>(tween.elapsed / tween.duration)));
    }
    // Erasing waits until the loop is done, because callbacks run inside it may kill tweens, and
    // the iterator must stay valid.
    std::erase_if(tweens_, [](const auto& entry) { return entry.second.killed; });
}

void TweenRunner::Complete(TweenState& tween) {
    if (!tween.started) {
        tween.start = tween.property == TweenState::Property::LocalScale ? tween.target->localScale
                                                                         : tween.target->localPosition;
        tween.started = true;
    }
    if (tween.loops >= 0) tween.completedLoops = tween.loops;
    Write(tween, ValueAt(tween, 1));
    // The flag is set and the callback moved out before it runs, so a callback that looks up or
    // kills this tween finds it already over.
    tween.killed = true;
    if (!tween.onComplete) return;
    auto done = std::move(tween.onComplete);
    try {
        done();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("[tween] OnComplete failed: ") + e.what());
    }
}

Vector3 TweenRunner::ValueAt(const TweenState& tween, float t) const {
    if (tween.points.empty()) return tween.start;
    auto point = [&](std::size_t i) {
        if (i == 0) return tween.start;
        return tween.relative ? tween.start + tween.points[i - 1] : tween.points[i - 1];
    };
    const std::size_t segments = tween.points.size();
    // Easing spans the whole path, not each segment. With two points, linear ease and t = 0.75,
    // along is 1.5: halfway from the first point to the second.
    float along = Eased(tween.ease, t < 0 ? 0 : (t > 1 ? 1 : t)) * static_cast<float>(segments);
    auto i = static_cast<std::size_t>(along);
    // At t = 1 along equals the segment count, and point(i + 1) would read past the list.
    if (i >= segments) return point(segments);
    return Vector3::LerpUnclamped(point(i), point(i + 1), along - static_cast<float>(i));
}

void TweenRunner::Write(TweenState& tween, Vector3 value) {
    if (tween.snapping) value = {std::round(value.x), std::round(value.y), std::round(value.z)};
    if (tween.property == TweenState::Property::LocalScale) tween.target->localScale = value;
    else tween.target->localPosition = value;
}

}  // namespace furrow
