#include "platform/Footsteps.h"

#include <cmath>

#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Mixer.h"

namespace furrow {
namespace {
constexpr float kMaxStepMetres = 3;  // a jump this long in one frame is a teleport (a cutscene), not a walk
}

void Footsteps::OnEnable() {
    last_ = transform().position();
    travelled_ = 0;
}

bool Footsteps::OnPath(Vector3 at) const {
    for (const GameObject* path : paths) {
        if (!path || !path->activeInHierarchy()) continue;
        Vector3 centre = path->transform().position(), size = path->transform().lossyScale();
        if (std::fabs(at.x - centre.x) <= size.x / 2 && std::fabs(at.z - centre.z) <= size.z / 2) return true;
    }
    return false;
}

void Footsteps::Update() {
    Vector3 now = transform().position();
    Vector3 moved = now - last_;
    last_ = now;
    float metres = std::sqrt(moved.x * moved.x + moved.z * moved.z);
    if (metres > kMaxStepMetres) return;
    travelled_ += metres;
    if (travelled_ < stride) return;
    travelled_ -= stride;
    AudioClip* step = OnPath(now) ? pathClip : grassClip;
    if (step) engine().mixer().Play(step->samples, {.volume = volume, .placed = true, .position = now});
}

}  // namespace furrow
