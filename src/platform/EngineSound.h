#pragma once
#include "platform/Component.h"

namespace furrow {

class AudioSource;
class VehicleController;

/// A machine's loop on this object's AudioSource, following a vehicle: it plays while the engine
/// runs, its pitch rising with speed and its volume with speed and throttle. A tool hitched to
/// the vehicle (a plough, the seeder) names it and is silent at a standstill (idleVolume 0).
class EngineSound : public Component {
public:
    /// The vehicle heard; unset: the one on this object.
    VehicleController* vehicle = nullptr;
    float idlePitch = 0.8f;
    float fullPitch = 1.6f;
    float idleVolume = 0.35f;
    float fullVolume = 0.9f;

    void Update() override;
    void OnDisable() override;

private:
    AudioSource* Source() const;
};

}  // namespace furrow
