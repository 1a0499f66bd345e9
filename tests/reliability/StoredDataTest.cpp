// A store left by something else than this game, or holding values the game never writes: the
// real executable starts, says what it did with them, and plays.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <regex>
#include <sstream>

#include "reliability/DataFiles.h"
#include "reliability/GameProcess.h"

namespace furrow::reliability {
namespace {
namespace fs = std::filesystem;

/// The game's own table, rows given as SQL values.
std::string PrefsTable(const std::string& rows) {
    return "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value); INSERT INTO prefs VALUES "
           "('IsPrivacyAccepted', 'Yes'), ('CreateProfile', 1), " + rows + ";";
}

std::string WarningsAndErrors(const std::string& err) {
    std::string kept;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if ((line.starts_with("error: ") || line.starts_with("warning: ")) && line.find("[cp]") == std::string::npos)
            kept += line + "\n";
    return kept;
}

constexpr const char* kNotOurs =
    "error: \\[prefs\\] {dir}/prefs.sqlite is damaged \\(schema: the prefs table is not the game's own\\); kept it "
    "as prefs.sqlite.corrupt-\\d{8}-\\d{6} and started with defaults\n";

TEST(HostileStoredData, EachStoreIsReadOrKeptAsideAndThePlayGoesOn) {
    const struct {
        const char* name;
        std::function<void(const fs::path& file)> make;
        const char* level;  // "" for the road through the menus
        int status;
        std::string log;  // the warnings and errors, as a pattern; "{dir}" is the data directory
        std::string story;  // a line the run prints
        std::optional<int> coinsAtLeast = std::nullopt;  // the stored coins afterwards
    } cases[] = {
        {"random bytes",
         [](const fs::path& file) {
             std::mt19937 rng(5);
             std::string bytes(8192, '\0');
             for (char& c : bytes) c = char(rng());
             std::ofstream(file, std::ios::binary) << bytes;
         },
         "1", 0,
         "error: \\[prefs\\] {dir}/prefs.sqlite is damaged \\(journal mode: file is not a database\\); kept it as "
         "prefs.sqlite.corrupt-\\d{8}-\\d{6} and started with defaults\n",
         "level 1: completed"},
        {"a prefs table of another shape", [](const fs::path& file) { Sql(file, "CREATE TABLE prefs(k, v, w);"); }, "1",
         0,
         "error: \\[prefs\\] {dir}/prefs.sqlite is damaged \\(prepare: table prefs has no column named key\\); kept it "
         "as prefs.sqlite.corrupt-\\d{8}-\\d{6} and started with defaults\n",
         "level 1: completed"},
        // Each would refuse every save for good: kept aside, and the play is saved in a new file.
        {"a prefs table with an integer key",
         [](const fs::path& file) { Sql(file, "CREATE TABLE prefs(key INTEGER PRIMARY KEY, value);"); }, "1", 0,
         kNotOurs, "level 1: completed", 200},
        {"a prefs table with a check",
         [](const fs::path& file) {
             Sql(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value CHECK(value < 100));");
         },
         "1", 0, kNotOurs, "level 1: completed", 200},
        {"a prefs table with a column more",
         [](const fs::path& file) {
             Sql(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value, at NOT NULL);");
         },
         "1", 0, kNotOurs, "level 1: completed", 200},
        {"a prefs table with an aborting trigger",
         [](const fs::path& file) {
             Sql(file,
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value); CREATE TRIGGER no BEFORE INSERT ON "
                 "prefs BEGIN SELECT RAISE(ABORT, 'no'); END;");
         },
         "1", 0, kNotOurs, "level 1: completed", 200},
        {"values that are not a 32-bit int or a string",
         [](const fs::path& file) {
             Sql(file, PrefsTable("('coin', 2.5), ('CurrentSkin', NULL), ('UnlockedLevelNumber', 9999999999)"));
         },
         "", 0, "warning: \\[prefs\\] ignored 3 stored values that are not a 32-bit int or a string\n",
         "9 of 9 levels completed"},
        {"a string where an int belongs, and bytes",
         [](const fs::path& file) { Sql(file, PrefsTable("('coin', 'lots'), ('UnlockedLevelNumber', x'00ff')")); }, "",
         0, "", "9 of 9 levels completed"},
        {"an unlocked level beyond the last",
         [](const fs::path& file) { Sql(file, PrefsTable("('UnlockedLevelNumber', 99), ('coin', 2147483647)")); }, "",
         0, "", "9 of 9 levels completed", 2000000000},
        // Only 0 is taken for "nothing unlocked yet": below it every level stays locked, and the
        // bot says so rather than report a completion.
        {"an unlocked level below the first",
         [](const fs::path& file) { Sql(file, PrefsTable("('UnlockedLevelNumber', -5)")); }, "", 1, "",
         "level 1: not completed (level 1 is locked)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScratchDir scratch;
        const fs::path data = scratch.path() / "data";
        fs::create_directories(data);
        c.make(data / PreferenceStore::fileName);
        const std::string original = ReadBytes(data / PreferenceStore::fileName);
        std::vector<std::string> args = {FURROW_BINARY, "autoplay", "--data-dir", data.string(), "--seed", "1",
                                         "--feed", kUnansweredFeed};
        if (*c.level) args.insert(args.end(), {"--level", c.level});
        GameRun run = RunGame(args, scratch.path());
        EXPECT_EQ(run.status, c.status) << run.out;
        EXPECT_NE(run.out.find(c.story), std::string::npos) << run.out;
        std::string pattern = c.log;
        if (auto at = pattern.find("{dir}"); at != std::string::npos) pattern.replace(at, 5, data.string());
        EXPECT_TRUE(std::regex_match(WarningsAndErrors(run.err), std::regex(pattern))) << WarningsAndErrors(run.err);

        EXPECT_EQ(IntegrityCheck(data / PreferenceStore::fileName), "ok");
        // Rewards past the largest int stop there rather than wrap round (the road's shop spends a little).
        if (c.coinsAtLeast) {
            EXPECT_GE(PreferenceStore(data).GetInt("coin"), *c.coinsAtLeast);
        }
        // A file that is no database at all goes aside byte for byte.
        if (c.name != std::string("random bytes")) continue;
        for (const auto& entry : fs::directory_iterator(data)) {
            if (entry.path().filename().string().find(".corrupt-") == std::string::npos) continue;
            EXPECT_TRUE(ReadBytes(entry.path()) == original) << "the damaged file is kept as it was";
        }
    }
}

}  // namespace
}  // namespace furrow::reliability
