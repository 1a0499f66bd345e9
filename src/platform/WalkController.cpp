#include "platform/WalkController.h"

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/InputState.h"
#include "platform/Mathf.h"
#include "platform/Physics.h"
#include "platform/Time.h"

namespace furrow {
namespace {
/// A direction flattened onto the ground plane; zero when it points straight up or down.
Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v.sqrMagnitude() > 1e-8f ? v.normalized() : Vector3::zero();
}
}  // namespace

Vector3 WalkController::WantedDirection() const {
    const Transform* camera = view.get();
    Vector3 forward = camera ? Flat(camera->forward()) : Vector3::forward();
    Vector3 right = camera ? Flat(camera->right()) : Vector3::right();
    if (forward == Vector3::zero()) forward = Flat(Vector3::Cross(right, Vector3::up()));
    Vector3 wanted = right * engine().input().Axis("Horizontal") + forward * engine().input().Axis("Vertical");
    return wanted.sqrMagnitude() > 1 ? wanted.normalized() : wanted;
}

void WalkController::Update() {
    Vector3 direction = WantedDirection();
    const float dt = engine().time().deltaTime;
    walking_ = direction != Vector3::zero() && dt > 0;
    Animate();
    if (!walking_) return;
    Transform& t = transform();
    Quaternion facing = Quaternion::LookRotation(direction.normalized());
    t.SetRotation(Quaternion::RotateTowards(t.rotation(), facing, turnSpeed * dt));
    engine().physics().Move(gameObject(), direction * (speed * dt));
}

void WalkController::Animate() {
    Animator* animator = GetComponent<Animator>();
    if (!animator || !animator->isActiveAndEnabled()) return;
    if (walking_ && animator->IsInState(idleState)) animator->Play(walkState);
    else if (!walking_ && animator->IsInState(walkState)) animator->Play(idleState);
}

}  // namespace furrow
