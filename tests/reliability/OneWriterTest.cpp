// One store, one writer: a second copy of the game on a data directory in use says so and plays
// nothing, and a store another program holds locked is waited for, never played in memory.
#include <gtest/gtest.h>

#include <thread>

#include "DirectoryLock.h"
#include "reliability/DataFiles.h"
#include "reliability/GameProcess.h"

namespace furrow::reliability {
namespace {
namespace fs = std::filesystem;

std::vector<std::string> LevelNine(const fs::path& data) {
    return {FURROW_BINARY, "autoplay", "--data-dir", data.string(), "--level", "9", "--feed", kUnansweredFeed};
}

// A player who has reached the last level with 1000 coins.
void SeedLastLevel(const fs::path& data) { SeedStore(data, 1000, 9); }

int StoredCoins(const fs::path& data) { return PreferenceStore(data).GetInt("coin"); }

std::string InUse(const fs::path& data) {
    return "furrow: the data directory " + data.string() + " is in use by another running Furrow\n";
}

TEST(OneWriter, ASecondCopyOnADirectoryInUseSaysSoInOneLineAndExitsWithStatusOne) {
    test::ScratchDir scratch;
    const fs::path data = scratch.path() / "data";
    fs::create_directories(data);
    {
        DirectoryLock running(data);  // as a running copy holds it
        GameRun second = RunGame(LevelNine(data), scratch.path());
        EXPECT_EQ(second.status, 1);
        EXPECT_EQ(second.err, InUse(data));
        EXPECT_EQ(second.out, "");
        EXPECT_FALSE(fs::exists(data / PreferenceStore::fileName)) << "the second copy opened the store";
    }
    GameRun alone = RunGame(LevelNine(data), scratch.path());
    EXPECT_EQ(alone.status, 0) << alone.err;
}

// Two copies started at the same moment: whichever is refused loses nothing, every completed play
// is paid, and no copy plays in memory.
TEST(OneWriter, TwoCopiesStartedTogetherNeverLoseAReward) {
    test::ScratchDir scratch;
    const fs::path solo = scratch.path() / "solo";
    SeedLastLevel(solo);
    ASSERT_EQ(RunGame(LevelNine(solo), scratch.path()).status, 0);
    const int reward = StoredCoins(solo) - 1000;
    ASSERT_GT(reward, 0);
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const fs::path data = scratch.path() / ("data" + std::to_string(round));
        SeedLastLevel(data);
        fs::create_directories(scratch.path() / "a");
        fs::create_directories(scratch.path() / "b");
        GameRun a, b;
        std::thread first([&] { a = RunGame(LevelNine(data), scratch.path() / "a"); });
        b = RunGame(LevelNine(data), scratch.path() / "b");
        first.join();
        int completed = 0;
        for (const GameRun* run : {&a, &b}) {
            if (run->status == 0) {
                ++completed;
                EXPECT_EQ(run->err.find("memory only"), std::string::npos) << run->err;
            } else {
                EXPECT_EQ(run->status, 1) << run->err;
                EXPECT_EQ(run->err, InUse(data));
            }
        }
        EXPECT_GE(completed, 1);
        EXPECT_EQ(StoredCoins(data), 1000 + completed * reward);
    }
}

// Another program (here SQLite itself) holds a write lock on a store in the rollback journal
// mode when the game starts: the game waits for it, then plays from and saves into the file.
TEST(OneWriter, AStoreLockedByAnotherProgramIsWaitedForAndThenWritten) {
    test::ScratchDir scratch;
    const fs::path data = scratch.path() / "data";
    fs::create_directories(data);
    const fs::path file = data / PreferenceStore::fileName;
    Sql(file,
        "PRAGMA journal_mode=DELETE; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value); "
        "INSERT INTO prefs VALUES ('IsPrivacyAccepted', 'Yes'), ('CreateProfile', 1), ('coin', 1000), "
        "('UnlockedLevelNumber', 9);");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    GameRun run;
    std::thread game([&] { run = RunGame(LevelNine(data), scratch.path()); });
    // The lock is let go once the game says it waits (or after 20 s, for the test's sake).
    const std::string waiting = "[prefs] " + file.string() + " is locked by another program";
    const auto give = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ReadBytes(scratch.path() / "furrow.err").find(waiting) == std::string::npos &&
           std::chrono::steady_clock::now() < give)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_NE(ReadBytes(scratch.path() / "furrow.err").find(waiting), std::string::npos);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    game.join();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("memory only"), std::string::npos) << run.err;
    EXPECT_GT(StoredCoins(data), 1000);
}

}  // namespace
}  // namespace furrow::reliability
