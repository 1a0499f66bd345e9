#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Mixer.h"
#include "platform/Scene.h"

namespace furrow {
namespace {

std::shared_ptr<const ClipSamples> Clip(std::vector<float> data, int rate = Mixer::kSampleRate, int channels = 1) {
    return std::make_shared<const ClipSamples>(ClipSamples{channels, rate, std::move(data)});
}

std::shared_ptr<const ClipSamples> Level(float level, std::size_t frames = 4800) {
    return Clip(std::vector<float>(frames, level));
}

std::vector<float> MixFrames(Mixer& mixer, std::size_t frames) {
    std::vector<std::int16_t> out(frames * Mixer::kChannels);
    mixer.Mix(out);
    std::vector<float> f(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) f[i] = out[i] / 32767.0f;
    return f;
}

TEST(Mixer, VoicesSumWithTheirVolumesAndGroupVolumes) {
    struct Case {
        float a, volumeA, b, volumeB, effects, music, expected;
    } cases[] = {
        {0.2f, 1, 0.3f, 1, 1, 1, 0.5f},
        {0.4f, 0.5f, -0.1f, 1, 1, 1, 0.1f},
        {0.4f, 1, 0.4f, 1, 0.5f, 1, 0.6f},    // a is an effect, b music
        {0.4f, 1, 0.4f, 1, 1, 0, 0.4f},
        {0.4f, 1, 0.4f, 1, 0.25f, 0.5f, 0.3f},
    };
    for (const Case& c : cases) {
        Mixer mixer;
        mixer.SetGroupVolume(AudioGroup::Effects, c.effects);
        mixer.SetGroupVolume(AudioGroup::Music, c.music);
        mixer.Play(Level(c.a), {.group = AudioGroup::Effects, .volume = c.volumeA});
        mixer.Play(Level(c.b), {.group = AudioGroup::Music, .volume = c.volumeB});
        std::vector<float> out = MixFrames(mixer, 64);
        EXPECT_NEAR(out[0], c.expected, 1e-3) << c.a << " + " << c.b;
        EXPECT_NEAR(out[127], c.expected, 1e-3) << "right channel";
    }
}

TEST(Mixer, LimiterKeepsTheSumUnderItsCeilingAndRecovers) {
    Mixer mixer;
    for (int i = 0; i < 4; ++i) mixer.Play(Level(0.6f, 4800), {});  // 2.4 at full gain
    std::vector<float> loud = MixFrames(mixer, 4800);
    float peak = 0;
    for (float s : loud) peak = std::max(peak, std::fabs(s));
    EXPECT_LE(peak, Limiter::kCeiling + 1e-4f);
    EXPECT_GT(peak, Limiter::kCeiling - 0.01f) << "turned down, not silenced";

    mixer.Play(Level(0.3f, 48000), {});
    std::vector<float> after = MixFrames(mixer, 48000);
    EXPECT_LT(after[0], 0.3f) << "the gain comes back gradually";
    EXPECT_NEAR(after.back(), 0.3f, 1e-3) << "and fully within a second";
}

TEST(Mixer, OneShotsEndAndLoopsRepeat) {
    Mixer mixer;
    std::vector<float> ramp(100);
    for (int i = 0; i < 100; ++i) ramp[i] = i / 200.0f;
    Mixer::VoiceId once = mixer.Play(Clip(ramp), {});
    Mixer::VoiceId looped = mixer.Play(Clip(ramp), {.volume = 0, .loop = true});
    std::vector<float> out = MixFrames(mixer, 250);
    EXPECT_FALSE(mixer.IsPlaying(once));
    EXPECT_TRUE(mixer.IsPlaying(looped));
    EXPECT_NEAR(out[2 * 99], 99 / 200.0f, 1e-3);
    EXPECT_EQ(out[2 * 100], 0) << "silent after its last frame";

    mixer.Stop(looped);
    mixer.SetVolume(mixer.Play(Clip(ramp), {.volume = 0, .loop = true}), 1);
    out = MixFrames(mixer, 300);
    for (int k : {0, 37, 99}) {
        EXPECT_NEAR(out[2 * (k + 100)], out[2 * k], 1e-3) << "period of 100 frames";
        EXPECT_NEAR(out[2 * (k + 200)], out[2 * k], 1e-3);
    }
    EXPECT_EQ(mixer.voiceCount(), 1);
}

TEST(Mixer, PitchAndClipRateResample) {
    std::vector<float> ramp(1000);
    for (int i = 0; i < 1000; ++i) ramp[i] = i / 2000.0f;
    struct Case {
        float pitch;
        int rate;
        double clipFramesPerFrame;
    } cases[] = {{1, 48000, 1}, {2, 48000, 2}, {0.5f, 48000, 0.5}, {1, 24000, 0.5}, {1.5f, 24000, 0.75}};
    for (const Case& c : cases) {
        Mixer mixer;
        Mixer::VoiceId v = mixer.Play(Clip(ramp, c.rate), {.pitch = c.pitch});
        std::vector<float> out = MixFrames(mixer, 200);
        for (int k : {10, 101, 199})
            EXPECT_NEAR(out[2 * k], k * c.clipFramesPerFrame / 2000, 2e-4) << "pitch " << c.pitch << " at " << c.rate;
        MixFrames(mixer, static_cast<std::size_t>(1000 / c.clipFramesPerFrame));
        EXPECT_FALSE(mixer.IsPlaying(v)) << "length scales with pitch";
    }
}

TEST(Mixer, PlacedVoicesFadeWithDistanceAndPanToTheirSide) {
    Mixer mixer;
    mixer.SetListener({10, 0, 0}, Vector3::right());
    struct Case {
        Vector3 at;
        float left, right;
    } cases[] = {
        {{10, 0, 2}, 1, 1},                  // within the near distance, ahead
        {{10, 0, 8}, 0.5f * 62 / 66, 0.5f * 62 / 66},
        {{10, 0, 80}, 0, 0},                 // beyond the far distance
        {{12, 0, 0}, 0.2f, 1},               // to the right: the left ear hears a little
        {{8, 0, 0}, 1, 0.2f},
    };
    for (const Case& c : cases) {
        auto gains = mixer.Placement(c.at);
        EXPECT_NEAR(gains[0], c.left, 1e-3) << c.at.x << "," << c.at.z;
        EXPECT_NEAR(gains[1], c.right, 1e-3) << c.at.x << "," << c.at.z;
    }
    float last = 2;
    for (float d : {1.f, 5.f, 10.f, 20.f, 40.f, 69.f}) {
        float level = mixer.Placement({10, 0, d})[0];
        EXPECT_LT(level, last + 1e-6f) << d;
        last = level;
    }

    mixer.Play(Level(0.5f), {.placed = true, .position = {12, 0, 0}});
    std::vector<float> out = MixFrames(mixer, 8);
    EXPECT_NEAR(out[0], 0.1f, 1e-3);
    EXPECT_NEAR(out[1], 0.5f, 1e-3);
}

TEST(Mixer, AdvancesOnGameTimeAndSourcesStartOnTheirFrame) {
    Engine engine;
    std::vector<std::int16_t> heard;
    engine.mixer().AddSink([&](std::span<const std::int16_t> s) { heard.insert(heard.end(), s.begin(), s.end()); });
    AudioClip ding;
    ding.samples = Level(0.5f, 480);
    GameObject& farmer = engine.activeScene().CreateObject("Farmer");
    auto& source = *farmer.AddComponent<AudioSource>();
    engine.RunFrames(30);
    source.PlayOneShot(&ding);
    engine.RunFrames(30);
    ASSERT_EQ(heard.size(), 48000u * 2) << "one second of clock time";
    EXPECT_EQ(heard[2 * 23999], 0);
    EXPECT_NEAR(heard[2 * 24000] / 32767.0, 0.5, 1e-3) << "the frame after the call";
    EXPECT_EQ(heard[2 * 24480], 0);
    EXPECT_EQ(source.oneShotCount(), 1);
}

TEST(Mixer, MutingSilencesWithoutStopping) {
    Mixer mixer;
    Mixer::VoiceId v = mixer.Play(Level(0.5f), {.loop = true});
    mixer.SetMuted(true);
    EXPECT_EQ(MixFrames(mixer, 16)[0], 0);
    mixer.SetMuted(false);
    EXPECT_TRUE(mixer.IsPlaying(v));
    EXPECT_NEAR(MixFrames(mixer, 16)[0], 0.5f, 1e-3);
}

}  // namespace
}  // namespace furrow
