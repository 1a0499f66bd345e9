#pragma once
#include <functional>
#include <memory>

#include "platform/TweenRunner.h"
#include "platform/Vector3.h"

namespace furrow {

class Transform;

/// A handle on a tween of a transform's local position or scale, run by the transform's engine
/// (`engine.tweens().activeCount()` counts them).
/// Settings apply from the next frame's step; the start value is taken at the first step, as the
/// tween starts. A handle outlives its tween safely: calls on an ended tween do nothing.
class Tween {
public:
    Tween() = default;

    /// Cycles to run (each restarts from the start value); -1 repeats until killed.
    Tween& SetLoops(int loops);
    /// true: advance by clock time, whatever Time::timeScale (pause screens keep moving).
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetEase(Ease ease);
    /// Runs once, after the last cycle or on Kill(true).
    Tween& OnComplete(std::function<void()> fn);
    /// Stops the tween where it is, or with complete, at its end value.
    void Kill(bool complete = false);
    bool IsActive() const;
    int CompletedLoops() const;

    /// Shakes the local scale by up to `strength` per axis, `vibrato` moves a second, each within
    /// `randomness` degrees of the way back; ends on the start scale.
    static Tween ShakeScale(Transform& target, float duration, Vector3 strength, int vibrato = 10,
                            float randomness = 90, bool fadeOut = true);
    /// The same for the local position; snapping rounds to whole units.
    static Tween ShakePosition(Transform& target, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90, bool snapping = false, bool fadeOut = true);
    /// Moves out by `punch` and springs back, overshooting by `elasticity` (0..1); ends at the start.
    static Tween PunchPosition(Transform& target, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1, bool snapping = false);
    static Tween PunchScale(Transform& target, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1);
    /// Scales to a value (OutQuad easing by default).
    static Tween ScaleTo(Transform& target, Vector3 endValue, float duration);
    static Tween ScaleTo(Transform& target, float endValue, float duration) {
        return ScaleTo(target, Vector3::one() * endValue, duration);
    }
    /// Kills every tween of `target`; returns how many.
    static int KillTweensOf(Transform& target, bool complete = false);

private:
    Tween(std::weak_ptr<TweenRunner> runner, unsigned long long id) : runner_(std::move(runner)), id_(id) {}
    static Tween Start(TweenState state);
    TweenState* State() const;

    std::weak_ptr<TweenRunner> runner_;
    unsigned long long id_ = 0;
};

}  // namespace furrow
