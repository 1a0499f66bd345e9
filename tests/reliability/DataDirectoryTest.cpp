// A data directory the game cannot use, or one on a full disk: the real executable still plays,
// says once per store what it could not do, and keeps what was saved before.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <regex>
#include <sstream>

#include "reliability/DataFiles.h"
#include "reliability/GameProcess.h"

namespace furrow::reliability {
namespace {
namespace fs = std::filesystem;

std::vector<std::string> PlayArgs(const fs::path& dataDir, const char* level = "1") {
    std::vector<std::string> args = {FURROW_BINARY, "autoplay", "--data-dir", dataDir.string(), "--seed", "1",
                                     "--feed", kUnansweredFeed};
    if (*level) args.insert(args.end(), {"--level", level});
    return args;
}

fs::path WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

/// The lines with "{dir}" standing for the data directory; with numbers too when the count
/// depends on the content ("{n}").
std::vector<std::string> WithDirectory(std::vector<std::string> lines, const fs::path& dir) {
    for (std::string& line : lines)
        if (auto at = line.find("{dir}"); at != std::string::npos) line.replace(at, 5, dir.string());
    return lines;
}

std::vector<std::string> WithoutCounts(std::vector<std::string> lines) {
    static const std::regex count(R"(changes to \d+ keys)");
    for (std::string& line : lines) line = std::regex_replace(line, count, "changes to {n} keys");
    return lines;
}

std::vector<std::string> ErrorLines(const std::string& err) {
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("error: ")) lines.push_back(line.substr(7));
    return lines;
}

TEST(HostileDataDirectory, AnUnusableOnePlaysInMemoryWithOneErrorPerStore) {
    const bool root = geteuid() == 0;
    const struct {
        const char* name;
        std::function<fs::path(const fs::path& scratch)> make;
        std::vector<std::string> errors;  // "{dir}" stands for the data directory
        bool otherUser = false;  // as root, run as nobody so that the permission bits count
    } cases[] = {
        {"a regular file",
         [](const fs::path& s) { return WriteFile(s / "blocker", "not a directory"); },
         {"[prefs] cannot use data directory {dir}: Not a directory; preferences are kept in memory only",
          "[analytics] cannot write {dir}/analytics.jsonl (Not a directory); events are kept in memory only"}},
        {"a directory below a regular file",
         [](const fs::path& s) { return WriteFile(s / "blocker", "x") / "data"; },
         {"[prefs] cannot use data directory {dir}: Not a directory; preferences are kept in memory only",
          "[analytics] cannot write {dir}/analytics.jsonl (Not a directory); events are kept in memory only"}},
        {"a directory without write permission",
         [](const fs::path& s) {
             fs::create_directories(s / "locked");
             fs::permissions(s, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
             fs::permissions(s / "locked", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_exec |
                                               fs::perms::others_read | fs::perms::others_exec);
             return s / "locked";
         },
         {"[prefs] cannot open {dir}/prefs.sqlite (open: unable to open database file); preferences are kept in "
          "memory only",
          "[analytics] cannot write {dir}/analytics.jsonl (Permission denied); events are kept in memory only"},
         true},
        // Opened for writing, a FIFO would wait for a reader for ever.
        {"an analytics log that is a FIFO",
         [](const fs::path& s) {
             fs::create_directories(s / "data");
             mkfifo((s / "data" / "analytics.jsonl").c_str(), 0644);
             return s / "data";
         },
         {"[analytics] cannot write {dir}/analytics.jsonl (not a regular file); events are kept in memory only"}},
        // Nobody, root included, may make a file in a process's own /proc directory.
        {"a directory nobody may write to",
         [](const fs::path&) { return fs::path("/proc/self"); },
         {"[prefs] cannot open {dir}/prefs.sqlite (open: unable to open database file); preferences are kept in "
          "memory only",
          "[analytics] cannot write {dir}/analytics.jsonl (No such file or directory); events are kept in memory only"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScratchDir scratch;
        const fs::path data = c.make(scratch.path());
        const std::string before = fs::is_regular_file(data) ? ReadBytes(data) : "";
        RunLimits limits;
        if (c.otherUser && root) limits.user = 65534;
        GameRun run = RunGame(PlayArgs(data), scratch.path(), limits);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("level 1: completed"), std::string::npos) << run.out;
        EXPECT_EQ(ErrorLines(run.err), WithDirectory(c.errors, data));
        if (fs::is_regular_file(data)) {
            EXPECT_EQ(ReadBytes(data), before) << "the file in the way is left alone";
        }
        fs::permissions(scratch.path(), fs::perms::owner_all);
        if (fs::exists(scratch.path() / "locked")) fs::permissions(scratch.path() / "locked", fs::perms::owner_all);
    }
}

// A store file that may be read but not written holds the player's progress: the game plays on
// from it in memory and leaves the file as it was.
TEST(HostileDataDirectory, AStoreThatCannotBeWrittenIsReadAndLeftAsItWas) {
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const auto everyone = fs::perms::all;
    const auto noWrite = readOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    for (const auto directory : {everyone, noWrite}) {
        SCOPED_TRACE(directory == everyone ? "in a directory anyone may write" : "in a directory nobody may write");
        test::ScratchDir scratch;
        const fs::path data = scratch.path() / "data";
        const std::string before = SeedStore(data, 1300, 4);
        const std::string bytes = ReadBytes(data / PreferenceStore::fileName);
        fs::permissions(data / PreferenceStore::fileName, readOnly);
        fs::permissions(data, directory);
        fs::permissions(scratch.path(), noWrite | fs::perms::owner_write);
        RunLimits limits;
        if (geteuid() == 0) limits.user = 65534;  // as root the permission bits would not count
        GameRun run = RunGame(PlayArgs(data, "4"), scratch.path(), limits);
        fs::permissions(data, fs::perms::owner_all);
        EXPECT_EQ(run.status, 0) << run.err;
        // The reward adds to the stored coins, not to none.
        std::smatch coins;
        ASSERT_TRUE(std::regex_search(run.err, coins, std::regex(R"(Earned: (\d+) coins\. Total Coins: (\d+))")));
        EXPECT_EQ(std::stoi(coins[2]), 1300 + std::stoi(coins[1]));
        const auto errors = ErrorLines(run.err);
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors[0], "[prefs] cannot write " + (data / PreferenceStore::fileName).string() +
                                 " (the file is read-only); read what it holds, changes are kept in memory only");
        EXPECT_TRUE(ReadBytes(data / PreferenceStore::fileName) == bytes) << "the file is left as it was";
        EXPECT_EQ(DigestText(PreferenceStore(data)), before);
    }
}

// A full disk, made with a limit on the size of any file the run writes (RLIMIT_FSIZE) or with the
// files pointing at /dev/full: what was saved before stays, and the run says what it could not write.
TEST(HostileDataDirectory, AFullDiskKeepsTheLastSaveAndSaysWhatWasNotWritten) {
    const struct {
        const char* name;
        std::function<void(const fs::path& data)> prepare;
        const char* level;  // "" for the road through the menus
        std::optional<rlim_t> fileSize;
        std::vector<std::string> errors;  // "{dir}" stands for the data directory
    } cases[] = {
        // The store's shared-memory index (32 KiB) cannot be made: the store is only read.
        {"no room to open the store", [](const fs::path&) {}, "1", 4096,
         {"[prefs] cannot write {dir}/prefs.sqlite (journal mode: disk I/O error); read what it holds, changes are "
          "kept in memory only"}},
        // The road commits a score of saves; the write-ahead log reaches the limit after six.
        {"the store fills up during play", [](const fs::path&) {}, "", 64 * 1024,
         {"[prefs] could not save preferences (commit: disk I/O error); will retry",
          "[prefs] closing with unsaved changes to {n} keys; the file keeps the last completed save"}},
        // The next event runs past the limit in mid-line.
        {"the analytics log fills up in mid-line",
         [](const fs::path& data) {
             std::ofstream log(data / "analytics.jsonl", std::ios::binary);
             const std::string line = "{\"event\":\"filler\",\"time\":1}\n";
             for (std::size_t size = 0; size + line.size() < 64 * 1024 - 10; size += line.size()) log << line;
         },
         "1", 64 * 1024,
         {"[analytics] cannot write {dir}/analytics.jsonl (File too large); events are kept in memory only"}},
        {"both files are /dev/full",
         [](const fs::path& data) {
             fs::create_symlink("/dev/full", data / "analytics.jsonl");
             fs::create_symlink("/dev/full", data / "prefs.sqlite");
         },
         "1", std::nullopt,
         {"[prefs] cannot open {dir}/prefs.sqlite (create table: database or disk is full); preferences are kept "
          "in memory only",
          "[analytics] cannot write {dir}/analytics.jsonl (No space left on device); events are kept in memory only"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScratchDir scratch;
        const fs::path data = scratch.path() / "data";
        fs::create_directories(data);
        c.prepare(data);
        const bool seeded = !fs::is_symlink(data / "prefs.sqlite");
        const std::string before = seeded && *c.level ? SeedStore(data, 1300, 4) : DigestText(PreferenceStore());
        const RunLimits limits{.killAfter = std::nullopt, .fileSize = c.fileSize, .user = std::nullopt};
        GameRun run = RunGame(PlayArgs(data, c.level), scratch.path(), limits);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(WithoutCounts(ErrorLines(run.err)), WithDirectory(c.errors, data)) << run.err;
        if (!seeded) {
            EXPECT_TRUE(fs::is_symlink(data / "prefs.sqlite") && fs::is_symlink(data / "analytics.jsonl"));
            continue;
        }

        // Reopened with room again: the store is sound and holds its last completed save.
        EXPECT_EQ(IntegrityCheck(data / "prefs.sqlite"), "ok");
        const auto saves = ReportedSaves(run.err);
        EXPECT_EQ(DigestText(PreferenceStore(data)), saves.empty() ? before : saves.back());
        // The next run with room cuts a line the full disk tore and logs on whole.
        GameRun again = RunGame(PlayArgs(data, "2"), scratch.path());
        EXPECT_EQ(again.status, 0) << again.err;
        bool torn = false;
        EXPECT_EQ(AnalyticsProblems(data / "analytics.jsonl", torn), std::vector<std::string>{});
        EXPECT_FALSE(torn);
        EXPECT_EQ(ErrorLines(again.err), std::vector<std::string>{});
    }
}

// A run without --data-dir plays in a fresh directory under TMPDIR: one that names nothing or a
// file is said in one line, status 1, before anything starts; an empty one means /tmp.
TEST(HostileDataDirectory, ABadTemporaryDirectoryIsOneLineAndStatusOne) {
    test::ScratchDir scratch;
    const fs::path file = WriteFile(scratch.path() / "a-file", "x");
    const fs::path recording = WriteFile(scratch.path() / "short.rec",
                                         "furrow-recording 1\nseed 1\nlevel 1\nscreen 1280 720\nbegin\nstep 60\n");
    const std::vector<std::vector<std::string>> commands = {
        {FURROW_BINARY, "validate"},
        {FURROW_BINARY, "autoplay", "--level", "1", "--feed", kUnansweredFeed},
        {FURROW_BINARY, "replay", recording.string()},
        {FURROW_BINARY, "--level", "1", "--feed", kUnansweredFeed},  // headless: no display below
    };
    const char* display = std::getenv("DISPLAY");
    const std::string keptDisplay = display ? display : "";
    unsetenv("DISPLAY");
    for (const fs::path& bad : {scratch.path() / "nothing", file}) {
        setenv("TMPDIR", bad.c_str(), 1);
        for (const auto& command : commands) {
            SCOPED_TRACE(bad.string() + ": " + command[1]);
            GameRun run = RunGame(command, scratch.path());
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, "furrow: the temporary directory " + bad.string() +
                                   " is not a directory (set TMPDIR to one, or give --data-dir DIR)\n");
        }
    }
    setenv("TMPDIR", "", 1);
    EXPECT_EQ(RunGame(commands[0], scratch.path()).status, 0) << "an empty TMPDIR is /tmp";
    unsetenv("TMPDIR");
    if (display) setenv("DISPLAY", keptDisplay.c_str(), 1);
}

}  // namespace
}  // namespace furrow::reliability
