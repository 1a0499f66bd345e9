#include <vector>

#include <gtest/gtest.h>

#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"

namespace furrow {
namespace {

struct Particles : ::testing::Test {
    Engine engine;
    GameObject& spout = engine.activeScene().CreateObject("Spout");
    ParticleSystem& system = *spout.AddComponent<ParticleSystem>();

    void SetUp() override {
        system.playOnAwake = false;
        system.rate = 20;
        system.lifetime = 1;
        system.speed = 2;
        system.spread = 0;
        system.gravity = 0;
        system.color = {1, 1, 1, 1};
        spout.transform().localPosition = {5, 0, 0};
    }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) engine.Frame();
    }
    std::size_t Drawn() const { return DrawList::Of(engine).particles.size(); }
};

// Emitted at the rate while playing, thrown along the object's up, fading as they age; after a
// stop those in the air live out their time, and an inactive object shows none.
TEST_F(Particles, ThePlayingSystemEmitsAtItsRateAndItsParticlesLiveOutTheirTime) {
    engine.Frame();
    EXPECT_EQ(Drawn(), 0u) << "nothing before it plays";
    system.Play();
    Run(0.5f);
    EXPECT_NEAR(static_cast<double>(Drawn()), 10, 1);
    const DrawList list = DrawList::Of(engine);
    for (const DrawnParticle& p : list.particles) {
        EXPECT_NEAR(p.position.x, 5, 1e-4);
        EXPECT_GT(p.position.y, 0);
        EXPECT_LT(p.position.y, 1.01f * 1.3f);  // at most half a second at 1.3 times the speed
        EXPECT_LT(p.color.a, 1);
    }
    Run(1.5f);
    EXPECT_NEAR(static_cast<double>(Drawn()), 20, 1) << "a second's worth in the air";
    system.Stop();
    Run(0.5f);
    EXPECT_GT(Drawn(), 0u);
    EXPECT_LT(Drawn(), 15u);
    Run(0.6f);
    EXPECT_EQ(Drawn(), 0u);
    system.Play();
    Run(0.2f);
    spout.SetActive(false);
    EXPECT_EQ(Drawn(), 0u);
}

// Dust behind a wheel: particles for the way travelled, none standing still.
TEST_F(Particles, ASystemByTheMetreEmitsOnlyWhileItsObjectMoves) {
    system.rate = 0;
    system.ratePerMetre = 4;
    system.Play();
    Run(1);
    EXPECT_EQ(Drawn(), 0u);
    for (int i = 0; i < 30; ++i) {
        spout.transform().localPosition = spout.transform().localPosition + Vector3{0, 0, 0.1f};
        engine.Frame();
    }
    EXPECT_NEAR(static_cast<double>(Drawn()), 12, 1);
}

// Where a particle goes follows from its number, so a replay draws the same particles.
TEST(ParticlePlaces, AreTheSameOnEveryRun) {
    auto positions = [] {
        Engine engine;
        auto& system = *engine.activeScene().CreateObject("Spout").AddComponent<ParticleSystem>();
        system.spread = 40;
        system.area = 2;
        for (int i = 0; i < 30; ++i) engine.Frame();
        std::vector<float> out;
        for (const auto& p : system.particles()) out.insert(out.end(), {p.position.x, p.position.y, p.position.z});
        return out;
    };
    const std::vector<float> first = positions();
    EXPECT_GT(first.size(), 15u);
    EXPECT_EQ(first, positions());
}

}  // namespace
}  // namespace furrow
