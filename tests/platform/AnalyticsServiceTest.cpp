#include "platform/AnalyticsService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>
#include <nlohmann/json.hpp>

#include "platform/CrashReporter.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Services.h"
#include "support/ScratchDir.h"

namespace furrow {
namespace {

class AnalyticsServiceTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::ClearCapture(); }

    // A missing file gives an empty list. A line that isn't valid JSON makes parse throw, so a
    // half-written line fails the test.
    std::vector<nlohmann::json> FileLines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dataDir / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    test::ScratchDir scratch;
    std::filesystem::path dataDir = scratch.path() / "data";  // made by the service
};

TEST_F(AnalyticsServiceTest, DependencyCheckAnswersTheSettingOnAWorkerThread) {
    for (bool available : {true, false}) {
        AnalyticsService analytics(dataDir);
        analytics.dependenciesAvailable = available;
        std::optional<DependencyStatus> status;
        std::thread::id callbackThread;
        // The callback writes these locals on the worker; they may be read only after
        // WaitForDependencyCheck has returned.
        analytics.CheckDependencies([&](DependencyStatus result) {
            status = result;
            callbackThread = std::this_thread::get_id();
        });
        analytics.WaitForDependencyCheck();
        EXPECT_EQ(status, available ? DependencyStatus::Available : DependencyStatus::Unavailable);
        // A default id also differs from this thread's, so the status check above is what proves
        // that the callback ran.
        EXPECT_NE(callbackThread, std::this_thread::get_id());
        EXPECT_NE(analytics.DefaultApp(), nullptr);
    }
}

TEST_F(AnalyticsServiceTest, DestructionWaitsForTheCheckThatUsesTheService) {
    // Declared outside the inner scope so it can still be read once the service is gone.
    bool ready = false;
    {
        AnalyticsService analytics(dataDir);
        // No explicit wait follows: the closing brace destroys the service while the callback may
        // still be about to use it.
        analytics.CheckDependencies([&](DependencyStatus) {
            analytics.SetCollectionEnabled(true);
            ready = true;
        });
    }
    EXPECT_TRUE(ready);
}

TEST_F(AnalyticsServiceTest, AnEngineGoesOnlyAfterTheCheckThatUsesItsServices) {
    AnalyticsService analytics(dataDir);  // outlives the engine, as a host's or a fixture's does
    std::atomic<bool> done = false;
    {
        Engine engine;
        engine.services().Install(nullptr, &analytics, nullptr);
        CrashReporter& crashes = engine.services().crashes();  // the engine's own, gone with it
        analytics.CheckDependencies([&](DependencyStatus) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            crashes.SetReportUncaughtExceptionsAsFatal(true);
            done = true;
        });
    }
    EXPECT_TRUE(done);
}

// Headless runs repeat exactly: on the virtual clock a check asked for in one frame has answered
// before the next frame's hooks run, however slow its thread is.
TEST_F(AnalyticsServiceTest, OnTheVirtualClockTheAnswerLandsByTheNextFrame) {
    AnalyticsService analytics(dataDir);
    Engine engine;
    engine.services().Install(nullptr, &analytics, nullptr);
    std::atomic<bool> done = false;
    analytics.CheckDependencies([&](DependencyStatus) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        done = true;
    });
    engine.Frame();
    EXPECT_TRUE(done);
}

TEST_F(AnalyticsServiceTest, EventsGoToFileLogAndMemoryOnlyWhileCollecting) {
    AnalyticsService analytics(dataDir);
    // Logged before collection is on, so it must be missing from memory and from the two lines
    // expected in the file.
    analytics.LogEvent("before_enable");
    analytics.SetCollectionEnabled(true);
    analytics.LogEvent("startmode_offroad_level03");
    analytics.LogEvent("scrn_4_frm_level_selection_to_loading");

    EXPECT_EQ(analytics.Events(), (std::vector<std::string>{"startmode_offroad_level03",
                                                            "scrn_4_frm_level_selection_to_loading"}));
    EXPECT_FALSE(analytics.HasEvent("before_enable"));
    EXPECT_TRUE(Debug::CaptureContains("[analytics] startmode_offroad_level03"));
    const auto lines = FileLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "startmode_offroad_level03");
    EXPECT_TRUE(lines[1]["time"].is_number_integer());

    // Clear empties the memory and leaves the file alone: two earlier lines plus this event make
    // three.
    analytics.Clear();
    analytics.LogEvent("purchase_dress");
    EXPECT_EQ(analytics.Events(), std::vector<std::string>{"purchase_dress"});
    EXPECT_EQ(FileLines().size(), 3u);
}

TEST_F(AnalyticsServiceTest, UnwritableDirectoryReportsOnceAndKeepsEventsInMemory) {
    std::filesystem::create_directories(dataDir);
    // A regular file stands where a parent directory is needed, so creating the data directory
    // fails whatever the user's permissions are.
    std::ofstream(dataDir / "blocker") << "a file where a directory should be";
    AnalyticsService analytics(dataDir / "blocker" / "data");
    analytics.SetCollectionEnabled(true);
    analytics.LogEvent("one");
    analytics.LogEvent("two");

    EXPECT_EQ(analytics.Events(), (std::vector<std::string>{"one", "two"}));
    int errors = 0;
    // Ordinary event lines carry the same prefix, so the level has to be tested too. Two events
    // must give one error.
    for (const auto& line : Debug::Captured())
        if (line.level == LogLevel::Error && line.text.starts_with("[analytics]")) ++errors;
    EXPECT_EQ(errors, 1);
}

// A run killed in mid-write (or a power cut) can leave a last line without its end; the next run
// cuts it before appending, so the log keeps only whole lines.
TEST_F(AnalyticsServiceTest, ATornLastLineIsCutBeforeTheFirstAppend) {
    const std::string whole = "{\"event\":\"a\",\"time\":1}\n";
    const struct {
        const char* name;
        std::string before;
        std::string kept;
        bool warned;
    } cases[] = {
        {"whole lines", whole + whole, whole + whole, false},
        {"a torn last line", whole + "{\"event\":\"Lev", whole, true},
        {"nothing but a torn line", "{\"ev", "", true},
        // Longer than one read from the end: the search for the line end goes on backwards.
        {"a long torn line", whole + std::string(10000, 'x'), whole, true},
        {"an empty file", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        std::ofstream(dataDir / "analytics.jsonl", std::ios::binary) << c.before;
        Debug::ClearCapture();
        {
            AnalyticsService analytics(dataDir);
            analytics.SetCollectionEnabled(true);
            analytics.LogEvent("next");
            analytics.LogEvent("after");
        }
        std::ifstream in(dataDir / "analytics.jsonl", std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        ASSERT_EQ(text.substr(0, c.kept.size()), c.kept);
        const auto lines = FileLines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2]["event"], "next");
        EXPECT_EQ(lines.back()["event"], "after");
        EXPECT_EQ(Debug::CaptureContains("[analytics] dropped a torn last line"), c.warned);
    }
}

// The check's callback reports from the worker while the main thread goes on reporting.
TEST_F(AnalyticsServiceTest, ReportsFromWorkerAndMainThreadAllLandWhole) {
    constexpr int perThread = 50;
    {
        // The inner scope ends the service before the file is read back.
        AnalyticsService analytics(dataDir);
        analytics.SetCollectionEnabled(true);
        analytics.CheckDependencies([&](DependencyStatus) {
            for (int i = 0; i < perThread; ++i) analytics.LogEvent("worker");
        });
        // Runs while the worker may be logging; 50 events from each thread must add up to 100 in
        // memory and in the file.
        for (int i = 0; i < perThread; ++i) analytics.LogEvent("main");
        analytics.WaitForDependencyCheck();
        EXPECT_EQ(analytics.Events().size(), 2u * perThread);
    }
    EXPECT_EQ(FileLines().size(), 2u * perThread);
}

}  // namespace
}  // namespace furrow
