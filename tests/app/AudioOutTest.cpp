#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "Autoplay.h"
#include "app/FurrowProcess.h"
#include "platform/AudioSource.h"
#include "platform/Mixer.h"
#include "platform/WavFile.h"
#include "support/ShippedContent.h"

namespace furrow {
namespace {

ClipSamples ReadWav(const std::filesystem::path& file) {
    std::string why;
    auto clip = DecodeWav(apptest::ReadAll(file), why);
    EXPECT_TRUE(clip) << why;
    return clip ? *clip : ClipSamples{};
}

/// The left channel of `clip` as the mixer plays it alone, `frames` long.
std::vector<float> Alone(const AudioClip& clip, std::size_t frames) {
    Mixer mixer;
    mixer.Play(clip.samples, {});
    std::vector<std::int16_t> out(frames * 2);
    mixer.Mix(out);
    std::vector<float> left(frames);
    for (std::size_t i = 0; i < frames; ++i) left[i] = out[2 * i];
    return left;
}

/// How closely the mix's left channel from `start` follows `expected` (1: the same shape).
double Likeness(const ClipSamples& mix, std::int64_t start, const std::vector<float>& expected) {
    double dot = 0, a = 0, b = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        double m = mix.data.at(2 * (start + i));
        dot += m * expected[i];
        a += m * m;
        b += double(expected[i]) * expected[i];
    }
    return a > 0 && b > 0 ? dot / std::sqrt(a * b) : 0;
}

// The stations' sound starts on the frame of the contact: the bot plays level 1 while a ticker
// notes the frame each checkpoint one-shot was played in, and the written sound holds the clip
// from the first sample of that frame. The command line writes the very same file.
TEST(AudioOut, TheCheckpointClipStartsOnEachStationContactsFrame) {
    test::ScratchDir dir;
    HostOptions options = ShippedContent();
    options.dataDir = dir.path() / "data";
    options.audioOut = dir.path() / "in-process.wav";
    std::vector<std::int64_t> onsets;
    std::vector<float> checkpoint;
    {
        GameHost host(options, HostMode::Scenario);
        Engine& engine = host.engine();
        const AudioClip* clip = engine.assets().Find<AudioClip>("checkpoint");
        ASSERT_TRUE(clip && clip->samples);
        checkpoint = Alone(*clip, 9600);
        int played = 0;
        std::int64_t frameStart = 0;
        // A ticker runs before the frame's physics: what the last frame played shows now.
        engine.AddTicker([&](float) {
            int count = 0;
            for (Component* c : engine.components())
                if (auto* source = dynamic_cast<AudioSource*>(c); source && source->lastOneShot() == clip)
                    count += source->oneShotCount();
            if (count > played) onsets.push_back(frameStart);
            played = count;
            frameStart = engine.mixer().framesMixed();
        });
        std::ostringstream story;
        ASSERT_TRUE(Autoplay(host, story).Play(1).completed) << story.str();
    }
    ASSERT_GE(onsets.size(), 3u);
    ClipSamples mix = ReadWav(dir.path() / "in-process.wav");
    ASSERT_EQ(mix.sampleRate, Mixer::kSampleRate);
    for (std::int64_t at : onsets) {
        double there = Likeness(mix, at, checkpoint);
        EXPECT_GT(there, 0.7) << "at frame " << at;
        for (std::int64_t off : {-2400, -400, 400, 2400})
            EXPECT_LT(Likeness(mix, at + off, checkpoint), there - 0.2) << at << " shifted by " << off;
    }

    auto run = apptest::RunFurrow({"autoplay", "--level", "1", "--audio-out", "a.wav", "--data-dir", "d"}, dir);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(apptest::ReadAll(dir.path() / "a.wav") == apptest::ReadAll(dir.path() / "in-process.wav"));
}

// A replay hears what the recorded play heard: the same samples on every run.
TEST(AudioOut, AReplayWritesTheSameSamplesEveryTime) {
    test::ScratchDir dir;
    const std::string recording = FURROW_TEST_DIR "/replays/level1.rec";
    for (const char* file : {"one.wav", "two.wav"}) {
        auto run = apptest::RunFurrow({"replay", recording, "--audio-out", file}, dir);
        ASSERT_EQ(run.status, 0) << run.err;
    }
    const std::string one = apptest::ReadAll(dir.path() / "one.wav");
    EXPECT_TRUE(one == apptest::ReadAll(dir.path() / "two.wav"));
    ClipSamples sound = ReadWav(dir.path() / "one.wav");
    EXPECT_GT(sound.seconds(), 10);
    EXPECT_TRUE(std::any_of(sound.data.begin(), sound.data.end(), [](float s) { return std::fabs(s) > 0.05f; }));
}

}  // namespace
}  // namespace furrow
