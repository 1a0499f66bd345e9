// The real executable killed with SIGKILL at random moments of autoplay: each time, every file in
// its data directory must open, the store must hold what its last completed save held, and now
// and then the game must play on from what was left. The moments are drawn over the play's length
// as last measured; a play that ends before its kill measures it again, so a machine that turns
// quieter meanwhile costs a few more runs, and a busier one only moves the kills earlier in the play.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

#include "reliability/DataFiles.h"
#include "reliability/GameProcess.h"

namespace furrow::reliability {
namespace {
namespace fs = std::filesystem;

constexpr int kKills = 200;
// A kill may come after its play ended by itself (one in twenty or so, more while the machine
// speeds up); runs go on until kKills have landed.
constexpr int kMostRuns = 600;
constexpr int kRestartEvery = 20;
constexpr int kWorkers = 2;
constexpr const char* kGameSeed = "7";
// The road saves a score of times; one level straight in saves twice. Most kills go to the road.
constexpr double kRoadShare = 0.6;
// Level 0 stands for the road through the menus over all nine levels.
constexpr int kRoad = 0;

/// A fresh data directory for a play: empty for the road, as on a first start; for one level, a
/// store of a player who has reached it, which a kill must not lose. Returns the store's digest.
std::string PrepareData(const fs::path& data, int level) {
    fs::create_directories(data);
    if (level == kRoad) return DigestText(PreferenceStore());
    PreferenceStore store(data);
    store.SetString("IsPrivacyAccepted", "Yes");
    store.SetInt("CreateProfile", 1);
    store.SetString("UserName", "Zeb");
    store.SetString("skin0", "Unlocked");
    store.SetInt("coin", 1200);
    store.SetInt("UnlockedLevelNumber", level);
    store.Save();
    return DigestText(store);
}

std::vector<std::string> AutoplayArgs(const fs::path& dataDir, int level) {
    std::vector<std::string> args = {FURROW_BINARY, "autoplay", "--data-dir", dataDir.string(), "--seed",
                                     kGameSeed, "--feed", kUnansweredFeed};
    if (level != kRoad) args.insert(args.end(), {"--level", std::to_string(level)});
    return args;
}

struct Reference {
    std::vector<std::string> saves;
    double seconds = 0;  // the latest whole play's length
    int coins = 0;  // stored at the end
};

/// What a kill left: every problem found, and what the check saw.
struct KillCheck {
    std::vector<std::string> problems;
    bool diverged = false;  // the killed run's saves were not those of the reference
    bool unreported = false;  // the store holds a save the run had committed but not yet logged
    bool tornTail = false;
    bool playedOn = false;
};

void CheckFiles(const fs::path& data, const std::string& before, const std::vector<std::string>& reported,
                const Reference& reference, KillCheck& check) {
    const fs::path prefs = data / PreferenceStore::fileName;
    if (fs::exists(prefs)) {
        const std::string integrity = IntegrityCheck(prefs);
        if (integrity != "ok") check.problems.push_back("integrity check of prefs.sqlite: " + integrity);
    }
    {
        PreferenceStore store(data);
        if (!store.IsPersistent()) check.problems.push_back("prefs.sqlite does not open");
        const std::string held = DigestText(store);
        // A kill between a commit and its log line leaves the next save of the same play.
        const bool prefix = reported.size() <= reference.saves.size() &&
                            std::equal(reported.begin(), reported.end(), reference.saves.begin());
        check.diverged = !prefix;
        const std::string last = reported.empty() ? before : reported.back();
        const bool next = prefix && reported.size() < reference.saves.size() && held == reference.saves[reported.size()];
        check.unreported = held != last && next;
        if (held != last && !next)
            check.problems.push_back("prefs.sqlite holds digest " + held + ", not that of save " +
                                     std::to_string(reported.size()) + " (" + last + ") nor of the one after it");
    }
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
            check.problems.push_back("the store was found damaged and kept aside as " +
                                     entry.path().filename().string());
    const fs::path analytics = data / "analytics.jsonl";
    if (fs::exists(analytics)) {
        auto lines = AnalyticsProblems(analytics, check.tornTail);
        check.problems.insert(check.problems.end(), lines.begin(), lines.end());
    }
    const fs::path crash = data / "crash.json";
    if (fs::exists(crash) && nlohmann::json::parse(ReadBytes(crash), nullptr, false).is_discarded())
        check.problems.push_back("crash.json is not JSON");
}

// The unlock of the next level and the completion's reward are one commit: a store that has
// unlocked the next level holds the coins of the whole play.
void CheckRewardKept(const fs::path& data, int level, const Reference& reference, KillCheck& check) {
    if (level == kRoad) return;
    PreferenceStore store(data);
    if (store.GetInt("UnlockedLevelNumber") > level && store.GetInt("coin") != reference.coins)
        check.problems.push_back("level " + std::to_string(level + 1) + " is unlocked but the store holds " +
                                 std::to_string(store.GetInt("coin")) + " coins, not the " +
                                 std::to_string(reference.coins) + " of the paid completion");
}

std::string Describe(int level) { return level == kRoad ? "the road" : "level " + std::to_string(level); }

/// Plays on from what the kill left: the level the store has unlocked, or the road again.
void CheckPlaysOn(const fs::path& scratch, int level, KillCheck& check) {
    const fs::path data = scratch / "data";
    if (level != kRoad) level = std::clamp(PreferenceStore(data).GetInt("UnlockedLevelNumber", 1), 1, 9);
    // A power cut can tear the log's last line, which SIGKILL alone seldom does: the next start must cope.
    if (fs::exists(data / "analytics.jsonl")) std::ofstream(data / "analytics.jsonl", std::ios::app) << "{\"event\":\"Le";
    GameRun again = RunGame(AutoplayArgs(data, level), scratch);
    check.playedOn = true;
    if (again.status != 0) {
        check.problems.push_back("playing on (" + Describe(level) + ") ended with status " +
                                 std::to_string(again.status) + ":\n" + again.err);
        return;
    }
    bool torn = false;
    auto lines = AnalyticsProblems(data / "analytics.jsonl", torn);
    check.problems.insert(check.problems.end(), lines.begin(), lines.end());
    if (torn) check.problems.push_back("after playing on, analytics.jsonl still ends in a torn line");
    const auto saves = ReportedSaves(again.err);
    PreferenceStore store(data);
    if (saves.empty() || DigestText(store) != saves.back())
        check.problems.push_back("after playing on, the store does not hold the last save");
}

TEST(SigkillDuringAutoplay, EveryStoreOpensHoldsItsLastSaveAndPlaysOn) {
    std::uint64_t seed = std::random_device{}();
    if (const char* given = std::getenv("FURROW_CRASH_SEED")) seed = std::strtoull(given, nullptr, 10);
    SCOPED_TRACE("seed " + std::to_string(seed) + " (replay with FURROW_CRASH_SEED=" + std::to_string(seed) + ")");
    test::ScratchDir root;

    // One uninterrupted play of each configuration gives the saves a killed one may stop at.
    std::map<int, Reference> references;
    std::mutex mutex;
    // Runs body(0), body(1), ... on the workers while the index is below count and more is true.
    auto parallel = [](int count, const std::function<void(int)>& body, const std::function<bool()>& more) {
        std::atomic<int> nextIndex{0};
        std::vector<std::thread> workers;
        for (int w = 0; w < kWorkers; ++w)
            workers.emplace_back([&] {
                for (int i; more() && (i = nextIndex++) < count;) body(i);
            });
        for (auto& worker : workers) worker.join();
    };
    std::vector<std::string> referenceFailures;
    parallel(10, [&](int level) {
        const fs::path scratch = root.path() / ("reference-" + std::to_string(level));
        PrepareData(scratch / "data", level);
        GameRun run = RunGame(AutoplayArgs(scratch / "data", level), scratch);
        std::lock_guard lock(mutex);
        if (run.status != 0) referenceFailures.push_back(Describe(level) + ": status " + std::to_string(run.status));
        references[level] = {ReportedSaves(run.err), run.seconds, PreferenceStore(scratch / "data").GetInt("coin")};
    }, [] { return true; });
    ASSERT_TRUE(referenceFailures.empty()) << referenceFailures.front();

    struct Outcome {
        int level;
        double killAfter;
        bool killed;
        std::size_t reported;
        KillCheck check;
    };
    std::vector<Outcome> outcomes(kMostRuns);
    std::atomic<int> landed{0}, runs{0};
    parallel(kMostRuns, [&](int i) {
        std::mt19937_64 rng(seed + std::uint64_t(i) * 0x9e3779b97f4a7c15ull);
        const int level =
            std::bernoulli_distribution(kRoadShare)(rng) ? kRoad : std::uniform_int_distribution<int>(1, 9)(rng);
        Reference reference;
        {
            std::lock_guard lock(mutex);
            reference = references.at(level);
        }
        // Uniform over the play (a little past its end, so its close is hit too).
        const double killAfter = std::uniform_real_distribution<double>(0, reference.seconds * 1.05)(rng);
        const fs::path scratch = root.path() / ("kill-" + std::to_string(i));
        const std::string before = PrepareData(scratch / "data", level);
        const RunLimits limits{.killAfter = killAfter, .fileSize = std::nullopt, .user = std::nullopt};
        GameRun run = RunGame(AutoplayArgs(scratch / "data", level), scratch, limits);
        Outcome outcome{level, killAfter, run.killed, 0, {}};
        landed += run.killed;
        ++runs;
        const auto reported = ReportedSaves(run.err);
        outcome.reported = reported.size();
        if (!run.killed && run.status == 0) {
            std::lock_guard lock(mutex);
            references[level].seconds = run.seconds;  // measured again: the machine may run faster now
        }
        if (!run.killed && run.status != 0)
            outcome.check.problems.push_back("the run ended by itself with status " + std::to_string(run.status));
        else
            CheckFiles(scratch / "data", before, reported, reference, outcome.check);
        if (run.killed) CheckRewardKept(scratch / "data", level, reference, outcome.check);
        if (i % kRestartEvery == kRestartEvery - 1 && outcome.check.problems.empty())
            CheckPlaysOn(scratch, level, outcome.check);
        outcomes[i] = std::move(outcome);
        std::error_code ignored;
        if (outcomes[i].check.problems.empty()) fs::remove_all(scratch, ignored);
    }, [&] { return landed < kKills; });

    int kills = 0, diverged = 0, torn = 0, withSaves = 0, unreported = 0, playedOn = 0;
    for (int i = 0; i < runs; ++i) {
        const Outcome& o = outcomes[i];
        kills += o.killed;
        diverged += o.check.diverged;
        unreported += o.check.unreported;
        playedOn += o.check.playedOn;
        torn += o.check.tornTail;
        withSaves += o.killed && o.reported > 0;
        for (const std::string& problem : o.check.problems)
            ADD_FAILURE() << "kill " << i << " (" << Describe(o.level) << ", after " << std::lround(o.killAfter * 1000)
                          << " ms, " << o.reported << " saves reported): " << problem;
    }
    std::printf("%d runs, %d killed (%d after at least one save, %d holding a save not yet logged), %d played on; "
                "%d torn analytics tails, %d runs whose saves differed from the uninterrupted play\n",
                int(runs), kills, withSaves, unreported, playedOn, torn, diverged);
    EXPECT_GE(kills, kKills) << "too many plays ended before their kill";
}

}  // namespace
}  // namespace furrow::reliability
