#include "platform/ParticleSystem.h"

#include "platform/Engine.h"
#include "platform/Time.h"

namespace furrow {

void ParticleSystem::Play() {
    playing_ = true;
    time_ = 0;
    ++plays_;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    if (!playing_ || loop) return;
    time_ += engine().time().deltaTime;
    if (time_ >= duration) playing_ = false;
}

}  // namespace furrow
