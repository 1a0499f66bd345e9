#include "platform/CrashReporter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "support/ScratchDir.h"

namespace furrow {
namespace {

class CrashReporterTest : public ::testing::Test {
protected:
    nlohmann::json ReadRecord() const {
        std::ifstream in(crashFile);
        // With exceptions turned off, a missing or malformed file gives a discarded value, for
        // which is_object() is false.
        return nlohmann::json::parse(in, nullptr, false);
    }

    test::ScratchDir dir;
    std::filesystem::path crashFile = dir.path() / "crash.json";
};

// Runs in the death test's child: the exception escapes a thread, as a real crash would.
void CrashWithUncaughtException(const std::filesystem::path& file, bool fatal) {
    static CrashReporter reporter;
    reporter.SetCustomKey("level", "3");
    reporter.SetReportUncaughtExceptionsAsFatal(fatal);
    reporter.Install(file);
    std::thread([] { throw std::runtime_error("tractor fell off the map"); }).join();
}

TEST_F(CrashReporterTest, UncaughtExceptionWritesRecordThenAborts) {
    // Both rounds write to one path, and ReadRecord accepts a single JSON value, so the second
    // record must replace the first and not follow it.
    for (bool fatal : {true, false}) {
        SCOPED_TRACE(fatal);
        EXPECT_DEATH(CrashWithUncaughtException(crashFile, fatal), "\\[crash\\] uncaught exception: tractor fell");
        const auto record = ReadRecord();
        // Stops here if there is no record, because indexing a value that is not an object would
        // throw.
        ASSERT_TRUE(record.is_object());
        EXPECT_EQ(record["fatal"], fatal);
        EXPECT_EQ(record["exception"], "tractor fell off the map");
        EXPECT_EQ(record["keys"]["level"], "3");
    }
}

TEST_F(CrashReporterTest, TerminateWithoutExceptionWritesRecordWithoutOne) {
    EXPECT_DEATH(
        {
            static CrashReporter reporter;
            reporter.Install(crashFile);
            std::terminate();
        },
        "\\[crash\\] std::terminate called");
    const auto record = ReadRecord();
    ASSERT_TRUE(record.is_object());
    EXPECT_FALSE(record.contains("exception"));
    EXPECT_EQ(record["message"], "std::terminate called");
}

TEST_F(CrashReporterTest, RecordFatalWritesTheSameRecordAndGoesOn) {
    CrashReporter reporter;
    // Before Install there is no file to write to, so the call reports failure.
    EXPECT_FALSE(reporter.RecordFatal("before install"));
    reporter.SetCustomKey("scene", "GamePlay");
    // Setting a key again replaces its value: the record is expected to hold "MainMenu" alone.
    reporter.SetCustomKey("scene", "MainMenu");
    reporter.Install(crashFile);
    ASSERT_TRUE(reporter.RecordFatal("save failed"));
    const auto record = ReadRecord();
    EXPECT_EQ(record["fatal"], true);
    EXPECT_EQ(record["message"], "save failed");
    EXPECT_EQ(record["keys"], nlohmann::json({{"scene", "MainMenu"}}));
}

}  // namespace
}  // namespace furrow
