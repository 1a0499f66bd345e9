#pragma once
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "platform/Handle.h"
#include "platform/Vector3.h"

namespace furrow {

class Transform;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad };

/// One tween: the transform value it drives along a path of points over `duration`, per cycle.
struct TweenState {
    enum class Property { LocalPosition, LocalScale };

    Handle<Transform> target;  ///< a tween whose target is destroyed is over
    Property property = Property::LocalScale;
    float duration = 1;
    int loops = 1;  ///< cycles to run; -1 forever
    bool unscaled = false;
    Ease ease = Ease::Linear;
    bool snapping = false;
    /// Points are offsets from the value at the first step (shakes and punches, which end on
    /// their last point, zero); otherwise absolute values.
    bool relative = true;
    std::vector<Vector3> points;
    std::function<void()> onComplete;

    // Progress, kept by the runner.
    Vector3 start;
    bool started = false;
    double elapsed = 0;
    int completedLoops = 0;
    bool killed = false;
};

/// Drives the tweens of one engine once per frame, from the engine's ticker (before physics and
/// Update). A tween is over once its target's object is destroyed.
class TweenRunner : public std::enable_shared_from_this<TweenRunner> {
public:
    /// Takes a tween and ties it to its target's object; returns its id.
    unsigned long long Add(TweenState tween);
    TweenState* Find(unsigned long long id);
    /// complete: jump to the end value and run OnComplete first.
    void Kill(unsigned long long id, bool complete);
    int KillTarget(const Transform* target, bool complete);
    /// Advances every tween created before this step by this frame's clock or scaled delta.
    void Step(float unscaledDelta, float scaledDelta);
    std::size_t activeCount() const;
    /// Random directions for shakes, apart from the game's own Random.
    std::mt19937& rng() { return rng_; }

private:
    void Complete(TweenState& tween);
    void Write(TweenState& tween, Vector3 value);
    Vector3 ValueAt(const TweenState& tween, float t) const;

    std::map<unsigned long long, TweenState> tweens_;
    unsigned long long nextId_ = 1;
    std::mt19937 rng_{7};
};

}  // namespace furrow
