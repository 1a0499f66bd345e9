#include "platform/EngineSound.h"

#include <algorithm>
#include <cmath>

#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/InputState.h"
#include "platform/Mathf.h"
#include "platform/VehicleController.h"

namespace furrow {

AudioSource* EngineSound::Source() const { return GetComponent<AudioSource>(); }

void EngineSound::Update() {
    VehicleController* car = vehicle ? vehicle : GetComponent<VehicleController>();
    AudioSource* source = Source();
    if (!car || !source) return;
    if (!car->engineRunning) {
        if (source->isPlaying()) source->Stop();
        return;
    }
    float pace = std::min(1.0f, std::fabs(car->speed()) / std::max(car->maxSpeed, 0.1f));
    // Throttle held: the engine works harder than its speed alone says.
    float throttle = car->isActiveAndEnabled() ? std::fabs(engine().input().Axis("Vertical")) : 0;
    source->pitch = Mathf::Lerp(idlePitch, fullPitch, pace);
    source->volume = Mathf::Lerp(idleVolume, fullVolume, std::max(pace, 0.6f * throttle));
    if (!source->isPlaying()) {
        source->loop = true;
        source->Play();
    }
}

void EngineSound::OnDisable() {
    if (AudioSource* source = Source(); source && source->isPlaying()) source->Stop();
}

}  // namespace furrow
