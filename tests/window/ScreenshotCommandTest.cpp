// `furrow --screenshot FILE --after S` as a player's shell runs it.

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include <gtest/gtest.h>

#include "app/FurrowProcess.h"
#include "FrameChecks.h"
#include "platform/Limiter.h"
#include "platform/WavFile.h"

namespace furrow {
namespace {
using apptest::RunFurrow;
using test::ScratchDir;

// Decodes a PNG into the same form as a window shot, so the pixel checks work on both. A file that
// cannot be read gives a frame without pixels.
desktop::FramePixels ReadPng(const std::filesystem::path& file) {
    desktop::FramePixels frame;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file stores; channels receives the file's own count
    // and is not used.
    stbi_uc* data = stbi_load(file.string().c_str(), &frame.width, &frame.height, &channels, 4);
    if (!data) return frame;
    // Widening the width first keeps the whole product in size_t. A 1280 by 720 image takes
    // 3,686,400 bytes.
    frame.rgba.assign(data, data + static_cast<std::size_t>(frame.width) * frame.height * 4);
    stbi_image_free(data);
    return frame;
}

TEST(ScreenshotCommand, WritesTheFrameOfALevelAfterItsGameTime) {
    ScratchDir dir;
    auto run = RunFurrow({"--data-dir", (dir.path() / "data").string(), "--level", "1", "--screenshot", "level1.png",
                          "--after", "2"},
                         dir);
    ASSERT_EQ(run.status, 0) << run.err;
    desktop::FramePixels frame = ReadPng(dir.path() / "level1.png");
    ASSERT_EQ(frame.width, 1280);
    ASSERT_EQ(frame.height, 720);
    EXPECT_GT(DistinctColours(frame), 20u);
    // The typed task's white letters in the task panel along the top of the screen.
    EXPECT_GT(CountOf(frame, {340, 600, 600, 90}, Color::white()), 100);
}

// The window opens the sound device (SDL's dummy driver here) and --audio-out writes what it is
// handed: ten seconds of the level's music and ambience, heard and never clipped.
TEST(ScreenshotCommand, WritesTheLevelsSoundAfterItsGameTime) {
    ScratchDir dir;
    auto run = RunFurrow({"--data-dir", (dir.path() / "data").string(), "--level", "1", "--screenshot", "x.png",
                          "--after", "10", "--audio-out", "w.wav"},
                         dir);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE((run.out + run.err).find("[audio] playing on the dummy driver"), std::string::npos) << run.err;
    std::string why;
    auto sound = DecodeWav(apptest::ReadAll(dir.path() / "w.wav"), why);
    ASSERT_TRUE(sound) << why;
    EXPECT_EQ(sound->channels, 2);
    EXPECT_NEAR(sound->seconds(), 10, 1.0 / 60);
    double power = 0, peak = 0;
    for (float s : sound->data) {
        power += double(s) * s;
        peak = std::max(peak, double(std::fabs(s)));
    }
    double rms = std::sqrt(power / sound->data.size());
    EXPECT_GT(rms, 0.01) << "silent";
    EXPECT_LE(peak, Limiter::kCeiling + 1e-3) << "clipped";
}

// A scenario's `screenshot` (tools/screenshots): the panel it opened, at half the window's size.
TEST(ScreenshotCommand, AScenarioWritesThePanelItOpenedAtHalfSize) {
    ScratchDir dir;
    dir.Write("menu.scn",
              "prefs string IsPrivacyAccepted Yes\nprefs int CreateProfile 1\nload Consent\nwait 12.6\n"
              "screenshot gift.png\npress /MainMenu/Canvas/WelcomeGiftPanel/Box/CloseButton\nwait 1\n"
              "screenshot menu.png\nscreenshot no-such-dir/x.png\n");
    auto run = RunFurrow({"script", "menu.scn"}, dir);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("menu.scn:9: cannot write no-such-dir/x.png"), std::string::npos) << run.err;
    desktop::FramePixels gift = ReadPng(dir.path() / "gift.png"), menu = ReadPng(dir.path() / "menu.png");
    ASSERT_EQ(gift.width, 640);
    ASSERT_EQ(gift.height, 360);
    // The right end of the green play button, in the middle of the menu, not under the gift's veil.
    EXPECT_GT(ShareOf(menu, {365, 190, 15, 20}, Color{0.18f, 0.49f, 0.2f, 1}), 0.8);
    EXPECT_LT(ShareOf(gift, {365, 190, 15, 20}, Color{0.18f, 0.49f, 0.2f, 1}), 0.1);
}

TEST(ScreenshotCommand, RefusesWhatItCannotDo) {
    ScratchDir dir;
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* error;
    };
    const Case cases[] = {
        {{"--level", "10", "--screenshot", "x.png"}, 2, "--level needs a level from 1 to 9"},
        {{"--screenshot", "x.png", "--after", "-1"}, 2, "--after needs a number of seconds"},
        {{"--screenshot", "no-such-dir/x.png"}, 1, "the screenshot cannot be written"},
        // A device with no room: the write fails, and says so.
        {{"--screenshot", "/dev/full"}, 1, "the screenshot cannot be written to /dev/full"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--data-dir", (dir.path() / "data").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto run = RunFurrow(args, dir);
        EXPECT_EQ(run.status, c.status) << c.error;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace furrow
