#pragma once
#include <cstdint>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Vector3.h"

namespace furrow {

/// A particle effect: plays on enable when playOnAwake, stops when its object goes inactive, and
/// a non-looping one stops after `duration` scaled seconds. While playing it emits `rate`
/// particles a second and `ratePerMetre` for every metre its object moves (dust behind a wheel)
/// from around its object (within `area` metres across, on its x and z),
/// thrown along its up within `spread` degrees at `speed`, pulled down by `gravity`; each lives
/// `lifetime` seconds, fading out, and those in the air when it stops live out their time. Where
/// they go is worked out from the particle's number, not from the game's random numbers.
class ParticleSystem : public Component {
public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0;
    };

    bool playOnAwake = true;
    bool loop = true;
    float duration = 5;
    Color color{1, 1, 1, 1};
    float size = 0.1f;       ///< metres across
    float rate = 20;         ///< particles a second
    float ratePerMetre = 0;  ///< particles a metre travelled
    float lifetime = 1;      ///< seconds
    float speed = 2;         ///< metres a second
    float spread = 30;       ///< degrees off the object's up
    float gravity = 9.81f;   ///< metres a second squared, downwards
    float area = 0;          ///< metres across the square they start in

    void Play();
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    void SetPlaying(bool on) { on ? Play() : Stop(); }
    int playCount() const { return plays_; }
    /// The particles in the air, in world space.
    const std::vector<Particle>& particles() const { return particles_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Emit();

    bool playing_ = false;
    int plays_ = 0;
    float time_ = 0;
    float owed_ = 0;  // particles due but not yet emitted
    Vector3 last_;    // where the object was a frame ago
    std::uint32_t emitted_ = 0;
    std::vector<Particle> particles_;
};

}  // namespace furrow
