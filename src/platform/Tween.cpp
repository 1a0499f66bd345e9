#include "platform/Tween.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Quaternion.h"
#include "platform/Scene.h"
#include "platform/TweenRunner.h"

namespace furrow {
namespace {
// 10 moves a second over 0.5 seconds give 5. The minimum of 2 keeps n - 1 above zero for the
// divisions in both paths.
int Moves(float duration, int vibrato) { return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration)); }

Vector3 RandomDirection(std::mt19937& rng) {
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    for (;;) {
        Vector3 v{u(rng), u(rng), u(rng)};
        float sq = v.sqrMagnitude();
        // Points outside the unit sphere are drawn again, so the cube's corners don't favour some
        // directions; those too near zero are dropped because they can't be normalized reliably.
        if (sq > 1e-4f && sq <= 1.0f) return v.normalized();
    }
}

// Offsets of a shake: every move heads back roughly the way it came, within `randomness` degrees.
std::vector<Vector3> ShakePath(std::mt19937& rng, float duration, Vector3 strength, int vibrato, float randomness,
                               bool fadeOut) {
    const int n = Moves(duration, vibrato);
    // Needs a randomness of zero or more, since the lower bound may not exceed the upper.
    std::uniform_real_distribution<float> angle(-randomness, randomness);
    std::vector<Vector3> points;
    Vector3 dir = RandomDirection(rng);
    for (int i = 0; i < n - 1; ++i) {
        if (i > 0) dir = Quaternion::AngleAxis(angle(rng), RandomDirection(rng)) * -dir;
        // With n = 5 the factors are 1, 0.75, 0.5 and 0.25, and the zero point added after the
        // loop completes the fade.
        float decay = fadeOut ? static_cast<float>(n - 1 - i) / static_cast<float>(n - 1) : 1.0f;
        points.push_back(Vector3::Scale(dir, strength) * decay);
    }
    points.push_back(Vector3::zero());
    return points;
}

std::vector<Vector3> PunchPath(Vector3 punch, float duration, int vibrato, float elasticity) {
    const int n = Moves(duration, vibrato);
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    std::vector<Vector3> points;
    for (int i = 0; i < n - 1; ++i) {
        float decay = static_cast<float>(n - 1 - i) / static_cast<float>(n - 1);
        // Even moves go out and odd ones swing back past the start. With n = 5 and elasticity 0.5
        // the factors are 1, -0.375, 0.5, -0.125, then 0.
        points.push_back(i % 2 == 0 ? punch * decay : punch * (-decay * elasticity));
    }
    points.push_back(Vector3::zero());
    return points;
}

TweenState Make(Transform& target, TweenState::Property property, float duration) {
    TweenState s;
    s.target = &target;
    s.property = property;
    s.duration = duration;
    return s;
}

// Found through the target's own scene, whereas activeCount asks the current engine.
TweenRunner& RunnerOf(Transform& target) { return target.gameObject().scene().engine().tweens(); }
}  // namespace

Tween Tween::Start(TweenState state) {
    TweenRunner& runner = RunnerOf(*state.target);
    unsigned long long id = runner.Add(std::move(state));
    // The weak pointer lets a handle outlive the engine's runner without keeping it alive.
    return Tween(runner.weak_from_this(), id);
}

// The pointer doesn't own the state, so callers use it at once and don't store it.
TweenState* Tween::State() const {
    auto runner = runner_.lock();
    return runner ? runner->Find(id_) : nullptr;
}

Tween& Tween::SetLoops(int loops) {
    // Only -1 repeats without end; 0 or -3 becomes a single cycle.
    if (TweenState* s = State()) s->loops = loops == -1 ? -1 : std::max(1, loops);
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (TweenState* s = State()) s->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenState* s = State()) s->ease = ease;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (TweenState* s = State()) s->onComplete = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    if (auto runner = runner_.lock()) runner->Kill(id_, complete);
}

bool Tween::IsActive() const { return State() != nullptr; }

int Tween::CompletedLoops() const {
    TweenState* s = State();
    // An ended tween reports 0, the same as one still in its first cycle, so IsActive is needed to
    // tell them apart.
    return s ? s->completedLoops : 0;
}

Tween Tween::ShakeScale(Transform& target, float duration, Vector3 strength, int vibrato, float randomness,
                        bool fadeOut) {
    TweenState s = Make(target, TweenState::Property::LocalScale, duration);
    // The whole path is drawn from the runner's generator here, so later cycles have the same
    // points to follow.
    s.points = ShakePath(RunnerOf(target).rng(), duration, strength, vibrato, randomness, fadeOut);
    return Start(std::move(s));
}

Tween Tween::ShakePosition(Transform& target, float duration, Vector3 strength, int vibrato, float randomness,
                           bool snapping, bool fadeOut) {
    TweenState s = Make(target, TweenState::Property::LocalPosition, duration);
    s.points = ShakePath(RunnerOf(target).rng(), duration, strength, vibrato, randomness, fadeOut);
    s.snapping = snapping;
    return Start(std::move(s));
}

Tween Tween::PunchPosition(Transform& target, Vector3 punch, float duration, int vibrato, float elasticity,
                           bool snapping) {
    TweenState s = Make(target, TweenState::Property::LocalPosition, duration);
    s.points = PunchPath(punch, duration, vibrato, elasticity);
    s.snapping = snapping;
    return Start(std::move(s));
}

Tween Tween::PunchScale(Transform& target, Vector3 punch, float duration, int vibrato, float elasticity) {
    TweenState s = Make(target, TweenState::Property::LocalScale, duration);
    s.points = PunchPath(punch, duration, vibrato, elasticity);
    return Start(std::move(s));
}

Tween Tween::ScaleTo(Transform& target, Vector3 endValue, float duration) {
    TweenState s = Make(target, TweenState::Property::LocalScale, duration);
    // The single point is the end value itself, not an offset from the start as in the shakes and
    // punches.
    s.relative = false;
    s.points = {endValue};
    // Set before Start, so a later SetEase on the handle replaces it.
    s.ease = Ease::OutQuad;
    return Start(std::move(s));
}

int Tween::KillTweensOf(Transform& target, bool complete) { return RunnerOf(target).KillTarget(&target, complete); }

}  // namespace furrow
