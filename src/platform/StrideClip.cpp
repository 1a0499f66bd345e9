#include "platform/StrideClip.h"

#include "platform/Transform.h"

namespace furrow {

void StrideClip::Start() { last_ = transform().position(); }

void StrideClip::Update() {
    const Vector3 now = transform().position();
    const Vector3 ahead = transform().rotation() * Vector3::forward();
    time_ += Vector3::Dot(now - last_, ahead) * secondsPerMetre;
    last_ = now;
}

}  // namespace furrow
