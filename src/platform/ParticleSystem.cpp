#include "platform/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace furrow {
namespace {
// A number in [0, 1) from a particle's number and one of its draws: the same on every run.
float Draw(std::uint32_t particle, std::uint32_t which) {
    std::uint32_t h = particle * 0x9E3779B1u + which * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}
}  // namespace

void ParticleSystem::Play() {
    playing_ = true;
    time_ = 0;
    last_ = transform().position();
    ++plays_;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    playing_ = false;
    particles_.clear();
}

void ParticleSystem::Emit() {
    const std::uint32_t n = emitted_++;
    const Transform& t = transform();
    const float pi = std::numbers::pi_v<float>;
    const float tilt = spread * pi / 180 * std::sqrt(Draw(n, 0)), turn = 2 * pi * Draw(n, 1);
    const Vector3 local{std::sin(tilt) * std::cos(turn), std::cos(tilt), std::sin(tilt) * std::sin(turn)};
    const Vector3 offset{(Draw(n, 2) - 0.5f) * area, 0, (Draw(n, 3) - 0.5f) * area};
    const float pace = speed * (0.7f + 0.6f * Draw(n, 4));
    particles_.push_back({t.position() + t.rotation() * offset, t.rotation() * local * pace, 0});
}

void ParticleSystem::Update() {
    const float dt = engine().time().deltaTime;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });
    if (!playing_) return;
    const Vector3 now = transform().position();
    owed_ += rate * dt + ratePerMetre * Vector3::Distance(now, last_);
    last_ = now;
    for (; owed_ >= 1; owed_ -= 1) Emit();
    if (loop) return;
    time_ += dt;
    if (time_ >= duration) playing_ = false;
}

}  // namespace furrow
