// The mixer's cost per game frame: 32 voices of the shipped clips (the busiest level's engines,
// tools, animals, ambience, music and overlapping effects; loops, placed voices, pitches that
// resample) mixed into one 60 Hz frame of 48 kHz stereo, limiter included.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/Mixer.h"

namespace furrow {
namespace {

constexpr int kVoices = 32;
constexpr std::size_t kFrameSamples = Mixer::kSampleRate / 60;

void BM_MixOneFrame(benchmark::State& state) {
    Engine engine;
    if (!engine.assets().Load(FURROW_CONTENT_DIR "/assets.json")) {
        state.SkipWithError("the shipped catalog does not load");
        return;
    }
    const char* clips[] = {"engine_harvester", "engine_tractor", "ploughing", "seeding", "cow", "hen",
                           "ambience_birds", "ambience_wind", "ambience_pond", "music_level", "watering",
                           "grass_cutting", "checkpoint", "footstep_grass", "coins_reward", "cooking"};
    Mixer mixer;
    mixer.SetListener({0, 2, -8}, Vector3::right());
    for (int i = 0; i < kVoices; ++i) {
        const AudioClip* clip = engine.assets().Find<AudioClip>(clips[i % std::size(clips)]);
        mixer.Play(clip->samples, {.group = static_cast<AudioGroup>(i % 3), .volume = 0.3f, .pitch = 0.8f + 0.03f * i,
                                   .loop = true, .placed = i % 2 == 0, .position = {float(i) - 16, 0, float(i % 7)}});
    }
    std::vector<std::int16_t> out(kFrameSamples * Mixer::kChannels);
    for (auto _ : state) {
        mixer.Mix(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = mixer.voiceCount();
}
BENCHMARK(BM_MixOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace furrow
