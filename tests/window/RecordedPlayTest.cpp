// Recordings made by the real window replay headless to the state the window ended in.

#include <cstdlib>
#include <filesystem>
#include <chrono>
#include <regex>
#include <thread>

#include <gtest/gtest.h>

#include "CommandLine.h"
#include "GameHost.h"
#include "KeyboardPlayer.h"
#include "RecordingWriter.h"
#include "StateHash.h"
#include "WindowPlay.h"
#include "app/FurrowProcess.h"
#include "support/ShippedContent.h"

namespace furrow {
namespace {
using apptest::RunFurrow;
using test::ScratchDir;

std::string HashLineIn(const std::string& out) {
    std::smatch m;
    return std::regex_search(out, m, std::regex("state hash: [0-9a-f]{16}")) ? m.str() : "no hash line in: " + out;
}

// The main proof of determinism: a level played on the keys through the window, then the
// recording played again by `furrow replay` in a fresh process and data directory. Set
// FURROW_KEEP_RECORDING=FILE to keep the recording (how tests/replays/level1.rec was made).
TEST(RecordedPlay, LevelOnePlayedOnTheKeysReplaysToTheWindowsState) {
    ScratchDir dir;
    const std::filesystem::path file = dir.path() / "level1.rec";
    std::string windowHash;
    {
        HostOptions options = ShippedContent();
        options.dataDir = dir.path() / "window-data";
        options.seed = 20261224;
        options.network = false;
        GameHost host(options, HostMode::Game);
        Engine& engine = host.engine();
        desktop::WindowOptions windowOptions;
        windowOptions.buttonKeys = GameButtonKeys();
        windowOptions.ads = &host.ads();
        desktop::Window window(engine, windowOptions);
        RecordingWriter writer(file);
        ASSERT_TRUE(writer.ok());
        writer.Begin(RecordingStart(host, options, 1));
        StartPlay(engine, 1);
        window.feed().SetRecorder(&writer);

        KeyboardPlayer player(engine, window);
        for (int step = 0; step < 300 * 60 && !player.LevelCompleted(); ++step) {
            player.Act();
            player.Step();
        }
        ASSERT_TRUE(player.LevelCompleted()) << "the keyboard player did not finish level 1";
        // A second of the completion panel, so the reward's counter and the save have run.
        for (int step = 0; step < 60; ++step) player.Step();
        writer.Finish();
        ASSERT_TRUE(writer.ok());
        EXPECT_EQ(host.prefs().GetInt("UnlockedLevelNumber"), 2);
        windowHash = StateHashLine(StateText(engine, host.prefs()));
    }
    if (const char* keep = std::getenv("FURROW_KEEP_RECORDING"))
        std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);

    const std::string text = apptest::ReadAll(file);
    EXPECT_NE(text.find("\ndown "), std::string::npos) << "no key went down in the recording";
    auto replay = RunFurrow({"replay", file.string()}, dir);
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(HashLineIn(replay.out), windowHash);
}

// The executable's own recorded run: the hash it prints at its end is the one its replay prints.
TEST(RecordedPlay, TheWindowsClosingHashIsTheReplaysHash) {
    ScratchDir dir;
    auto window = RunFurrow({"--data-dir", (dir.path() / "data").string(), "--level", "3", "--record", "run.rec",
                             "--screenshot", "run.png", "--after", "4"},
                            dir);
    ASSERT_EQ(window.status, 0) << window.err;
    auto replay = RunFurrow({"replay", "run.rec"}, dir);
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(HashLineIn(replay.out), HashLineIn(window.out));
    EXPECT_NE(apptest::ReadAll(dir.path() / "run.rec").find("level 3\n"), std::string::npos);
}

// The window's own loop, paced on wall time with drawn frames that run no step or several, while
// a player's keys come in from another thread: recorded per game step, it replays to the hash the
// window printed.
TEST(RecordedPlay, ThePacedLoopsRecordingReplaysToTheHashItPrinted) {
    ScratchDir dir;
    const std::string file = (dir.path() / "paced.rec").string();
    std::string error;
    auto line = ParseCommandLine({"--data-dir", (dir.path() / "data").string(), "--level", "1", "--record", file}, error);
    ASSERT_TRUE(line) << error;
    std::thread player([&file] {
        auto key = [](SDL_Keycode k, bool down) {
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = k;
            e.key.keysym.scancode = SDL_GetScancodeFromKey(k);
            SDL_PushEvent(&e);
        };
        auto wait = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
        // Keys before the recording's header would be played but not recorded: wait for it, which
        // the window writes once it is up, just before it loads the level (a minute at most).
        auto begun = [&] {
            std::error_code none;
            const auto size = std::filesystem::file_size(file, none);
            return !none && size > 0;
        };
        for (int i = 0; i < 3000 && !begun(); ++i) wait(20);
        key(SDLK_RIGHT, true);
        wait(700);
        key(SDLK_UP, true);
        wait(500);
        key(SDLK_RIGHT, false);
        key(SDLK_SPACE, true);
        wait(30);
        key(SDLK_SPACE, false);
        wait(400);
        key(SDLK_UP, false);
        wait(300);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    testing::internal::CaptureStdout();
    int status = PlayInWindow(*line);
    const std::string printed = testing::internal::GetCapturedStdout();
    player.join();
    ASSERT_EQ(status, 0);

    const std::string text = apptest::ReadAll(file);
    EXPECT_NE(text.find("\ndown Right\n"), std::string::npos) << text;
    auto replay = RunFurrow({"replay", file}, dir);
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(HashLineIn(replay.out), HashLineIn(printed));
}

}  // namespace
}  // namespace furrow
