#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/EngineSound.h"
#include "platform/Footsteps.h"
#include "platform/Input.h"
#include "platform/Mixer.h"
#include "platform/MusicDuck.h"
#include "platform/Scene.h"
#include "platform/ShowHideSounds.h"
#include "platform/UiSounds.h"
#include "platform/VehicleController.h"

namespace furrow {
namespace {

/// An engine that listens: every frame's loudest sample is kept, and clips are flat levels, so
/// which clip sounded in a frame reads off its peak.
class Listening : public ::testing::Test {
protected:
    void SetUp() override {
        Input::ReleaseAll();
        engine.mixer().AddSink([this](std::span<const std::int16_t> s) {
            int peak = 0;
            for (std::int16_t v : s) peak = std::max(peak, std::abs(int(v)));
            peaks.push_back(peak / 32767.0f);
        });
    }
    void TearDown() override { Input::ReleaseAll(); }

    AudioClip& Level(const char* name, float level, std::size_t frames = 200) {
        AudioClip& clip = engine.assets().Add<AudioClip>(name);
        clip.samples = std::make_shared<const ClipSamples>(ClipSamples{1, Mixer::kSampleRate, std::vector<float>(frames, level)});
        return clip;
    }
    /// How many of the frames since `from` sounded at `level`.
    int FramesAt(float level, std::size_t from = 0) const {
        return static_cast<int>(std::count_if(peaks.begin() + from, peaks.end(), [level](float p) { return std::fabs(p - level) < 0.01f; }));
    }

    Engine engine;
    std::vector<float> peaks;
};

using EngineSoundTest = Listening;

TEST_F(EngineSoundTest, LoopsWhileTheEngineRunsRisingWithSpeedAndToolsWaitForMotion) {
    AudioClip& hum = Level("hum", 0.5f, 4800);
    GameObject& tractor = engine.activeScene().CreateObject("Tractor");
    tractor.AddComponent<Rigidbody>();
    auto& car = *tractor.AddComponent<VehicleController>();
    auto& loop = *tractor.AddComponent<AudioSource>();
    loop.clip = &hum;
    loop.playOnAwake = false;
    tractor.AddComponent<EngineSound>();
    GameObject& plough = engine.activeScene().CreateObject("Plough");
    auto& work = *plough.AddComponent<AudioSource>();
    work.clip = &hum;
    work.playOnAwake = false;
    auto& tool = *plough.AddComponent<EngineSound>();
    tool.vehicle = &car;
    tool.idleVolume = 0;

    engine.RunFrames(10);
    EXPECT_FALSE(loop.isPlaying()) << "engine off";
    car.StartEngine();
    engine.RunFrames(10);
    ASSERT_TRUE(loop.isPlaying());
    EXPECT_FLOAT_EQ(loop.pitch, 0.8f);
    EXPECT_FLOAT_EQ(work.volume, 0) << "a tool at a standstill is silent";
    float idleVolume = loop.volume;

    Input::SetAxis("Vertical", 1);
    engine.RunFrames(60);
    EXPECT_GT(loop.pitch, 1.0f);
    EXPECT_GT(loop.volume, idleVolume);
    EXPECT_GT(work.volume, 0.2f);
    engine.RunFrames(300);
    EXPECT_TRUE(loop.isPlaying()) << "it loops";
    EXPECT_FLOAT_EQ(loop.pitch, 1.6f) << "at full speed";

    car.KillEngine();
    engine.RunFrames(2);
    EXPECT_FALSE(loop.isPlaying());
    EXPECT_FALSE(work.isPlaying());
}

using FootstepsTest = Listening;

TEST_F(FootstepsTest, AStepEachStrideOnThePathOrOnGrass) {
    GameObject& farmer = engine.activeScene().CreateObject("Farmer");
    farmer.transform().localPosition = {0, 0, 1};
    Footsteps& feet = *farmer.AddComponent<Footsteps>();
    engine.activeScene().CreateObject("Eyes", &farmer.transform()).AddComponent<Camera>();  // heard at full level
    GameObject& path = engine.activeScene().CreateObject("Path");
    path.transform().localPosition = {0, 0, 10};
    path.transform().localScale = {4, 1, 20};  // x -2..2, z 0..20
    feet.paths = {&path};
    feet.grassClip = &Level("grass", 0.2f);
    feet.pathClip = &Level("path", 0.4f);
    feet.volume = 1;
    feet.stride = 1;
    engine.RunFrames(1);
    auto walk = [&](Vector3 from, Vector3 step, int frames) {
        feet.transform().localPosition = from;
        engine.RunFrames(1);
        for (int i = 0; i < frames; ++i) {
            feet.transform().localPosition = feet.transform().position() + step;
            engine.RunFrames(1);
        }
    };
    walk({0, 0, 1}, {0, 0, 0.1f}, 100);  // ten metres up the path
    EXPECT_EQ(FramesAt(0.4f), 10);
    EXPECT_EQ(FramesAt(0.2f), 0);
    std::size_t after = peaks.size();
    walk({10, 0, 1}, {0.1f, 0, 0}, 50);  // five over grass
    EXPECT_EQ(FramesAt(0.2f, after), 5);
    after = peaks.size();
    walk({-20, 0, 5}, {0, 0, 0}, 30);  // a cutscene puts him somewhere: no steps
    EXPECT_EQ(FramesAt(0.2f, after) + FramesAt(0.4f, after), 0);
}

using ShowHideSoundsTest = Listening;

TEST_F(ShowHideSoundsTest, ShowingAndHidingSoundButATornDownSceneIsQuiet) {
    GameObject& bucket = engine.activeScene().CreateObject("Bucket");
    bucket.SetActive(false);
    auto& sounds = *bucket.AddComponent<ShowHideSounds>();
    sounds.onShow = &Level("take", 0.3f);
    sounds.onHide = &Level("put", 0.6f);
    sounds.volume = 1;
    engine.RunFrames(1);
    EXPECT_EQ(FramesAt(0.3f) + FramesAt(0.6f), 0) << "not shown yet";
    bucket.SetActive(true);
    engine.RunFrames(1);
    EXPECT_EQ(FramesAt(0.3f), 1);
    bucket.SetActive(false);
    engine.RunFrames(1);
    EXPECT_EQ(FramesAt(0.6f), 1);

    bucket.SetActive(true);
    engine.RunFrames(1);
    std::size_t before = peaks.size();
    engine.Destroy(bucket);  // as a scene's end destroys it
    engine.RunFrames(2);
    EXPECT_EQ(FramesAt(0.6f, before), 0) << "destroyed, not put down";
}

using InterfaceSounds = Listening;

TEST_F(InterfaceSounds, EveryButtonUnderTheCanvasClicksAndThePausePanelLowersTheMusic) {
    GameObject& canvas = engine.activeScene().CreateObject("Canvas");
    auto& ui = *canvas.AddComponent<UiSounds>();
    ui.click = &Level("click", 0.25f);
    ui.volume = 1;
    GameObject& shown = engine.activeScene().CreateObject("Play", &canvas.transform());
    GameObject& panel = engine.activeScene().CreateObject("Pause", &canvas.transform());
    panel.SetActive(false);
    GameObject& hidden = engine.activeScene().CreateObject("Resume", &panel.transform());
    auto& play = *shown.AddComponent<Button>();
    auto& resume = *hidden.AddComponent<Button>();
    panel.AddComponent<MusicDuck>()->level = 0.5f;
    engine.RunFrames(1);

    AudioClip& music = Level("music", 0.4f, 48000);
    engine.mixer().Play(music.samples, {.group = AudioGroup::Music, .loop = true});
    play.Press();
    engine.RunFrames(1);
    EXPECT_EQ(FramesAt(0.65f), 1) << "click over the music";
    panel.SetActive(true);
    engine.RunFrames(1);
    EXPECT_NEAR(peaks.back(), 0.2f, 0.01) << "music lowered";
    resume.Press();
    panel.SetActive(false);
    engine.RunFrames(1);
    EXPECT_EQ(FramesAt(0.65f), 2) << "a button of a panel hidden at the start clicks too";
    engine.RunFrames(1);
    EXPECT_NEAR(peaks.back(), 0.4f, 0.01) << "music restored";
}

}  // namespace
}  // namespace furrow
