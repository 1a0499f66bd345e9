#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/AudioSource.h"
#include "platform/ClipFiles.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Mixer.h"
#include "platform/Scene.h"
#include "platform/WavFile.h"
#include "support/ScratchDir.h"

namespace furrow {
namespace {

// One directory for this process's clip files: the decoder keeps what it read by path.
std::filesystem::path Scratch(const std::string& name) {
    static test::ScratchDir dir;
    return dir.path() / name;
}

std::string Le(std::uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
    return s;
}

/// A WAV file's bytes around `data`, with the format fields as given.
std::string Wav(int format, int channels, int rate, int bits, const std::string& data) {
    std::string fmt = Le(format, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * channels * bits / 8, 4) +
                      Le(channels * bits / 8, 2) + Le(bits, 2);
    return "RIFF" + Le(36 + data.size(), 4) + "WAVE" + "fmt " + Le(16, 4) + fmt + "data" +
           Le(data.size(), 4) + data;
}

TEST(WavFile, WrittenSamplesReadBackAndEachFormatDecodes) {
    auto file = Scratch("round.wav");
    {
        WavWriter writer(file, 48000, 2);
        ASSERT_TRUE(writer.ok());
        std::int16_t frames[] = {0, 16384, -32768, 32767};
        writer.Write(frames);
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::string why;
    auto round = DecodeWav(bytes, why);
    ASSERT_TRUE(round) << why;
    EXPECT_EQ(round->channels, 2);
    EXPECT_EQ(round->sampleRate, 48000);
    EXPECT_EQ(round->data, (std::vector<float>{0, 0.5f, -1, 32767 / 32768.0f}));

    float half = 0.5f;
    std::string floatBits(reinterpret_cast<const char*>(&half), 4);
    struct Case {
        std::string bytes;
        float first;
    } cases[] = {
        {Wav(1, 1, 22050, 8, "\xc0"), 0.5f},
        {Wav(1, 1, 22050, 24, Le(0x400000, 3)), 0.5f},
        {Wav(3, 1, 22050, 32, floatBits), 0.5f},
    };
    for (const Case& c : cases) {
        auto clip = DecodeWav(c.bytes, why);
        ASSERT_TRUE(clip) << why;
        EXPECT_EQ(clip->sampleRate, 22050);
        EXPECT_FLOAT_EQ(clip->data.at(0), c.first);
    }
}

TEST(WavFile, RefusesWhatItCannotPlayAndSaysWhy) {
    struct Case {
        std::string bytes, why;
    } cases[] = {
        {"OggS not a wave at all", "not a RIFF WAVE file"},
        {Wav(2, 1, 22050, 4, "ab"), "unsupported sample format 2"},
        {Wav(1, 6, 22050, 16, "abcd"), "6 channels"},
        {Wav(1, 1, 22050, 16, "").substr(0, 12), "no fmt chunk"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(DecodeWav(c.bytes, why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

TEST(ClipFiles, ABrokenClipIsOneErrorLineAndTheOthersPlay) {
    Engine engine;
    std::ofstream(Scratch("broken.ogg"), std::ios::binary) << "OggS but nothing after it";
    std::ofstream(Scratch("good.wav"), std::ios::binary) << Wav(1, 1, 24000, 16, Le(0x4000, 2) + Le(0x4000, 2));
    std::ofstream(Scratch("assets.json")) << R"({"clips": [{"name": "broken", "file": "broken.ogg"},
        {"name": "good", "file": "good.wav"}, {"name": "missing", "file": "none.wav"}, "plain"]})";
    Debug::ClearCapture();
    ASSERT_TRUE(engine.assets().Load(Scratch("assets.json").string()));
    EXPECT_TRUE(Debug::CaptureContains("broken.ogg: not an Ogg Vorbis stream; the clip stays silent"));
    EXPECT_TRUE(Debug::CaptureContains("none.wav: no such file"));
    auto* good = engine.assets().Find<AudioClip>("good");
    ASSERT_TRUE(good && good->samples);
    EXPECT_FLOAT_EQ(good->length, 2 / 24000.0f);
    EXPECT_EQ(LoadClipFile(Scratch("good.wav")), good->samples) << "decoded once per process";

    std::vector<std::int16_t> heard;
    engine.mixer().AddSink([&](std::span<const std::int16_t> s) { heard.insert(heard.end(), s.begin(), s.end()); });
    auto& source = *engine.activeScene().CreateObject("Radio").AddComponent<AudioSource>();
    for (const char* name : {"broken", "missing", "plain", "good"}) source.PlayOneShotNamed(name);
    engine.Frame();
    EXPECT_EQ(source.oneShotCount(), 4);
    EXPECT_NEAR(heard.at(0) / 32767.0, 0.5, 1e-3);
}

}  // namespace
}  // namespace furrow
