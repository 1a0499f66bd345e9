#pragma once
#include "platform/Component.h"

namespace furrow {

/// A particle effect. Headless it is its playing state: plays on enable when playOnAwake, stops
/// when its object goes inactive, and a non-looping one stops after `duration` scaled seconds.
class ParticleSystem : public Component {
public:
    bool playOnAwake = true;
    bool loop = true;
    float duration = 5;

    void Play();
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    void SetPlaying(bool on) { on ? Play() : Stop(); }
    int playCount() const { return plays_; }

    void OnEnable() override;
    void OnDisable() override { playing_ = false; }
    void Update() override;

private:
    bool playing_ = false;
    int plays_ = 0;
    float time_ = 0;
};

}  // namespace furrow
