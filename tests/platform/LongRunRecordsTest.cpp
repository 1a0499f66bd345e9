// The records kept for tests and scripts (log capture, analytics events, ad calls) must not grow
// for as long as the game runs: the soak saw them add about 80 KB of heap every few minutes.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/AnalyticsService.h"
#include "platform/Debug.h"
#include "platform/SimulatedAdNetwork.h"
#include "support/ScratchDir.h"

namespace furrow {
namespace {

struct Record {
    const char* name;
    std::size_t limit;
    std::function<void(const std::string&)> add;
    std::function<std::vector<std::string>()> kept;
};

std::vector<std::string> LogTexts() {
    std::vector<std::string> texts;
    for (const LogLine& line : Debug::Captured()) texts.push_back(line.text);
    return texts;
}

TEST(LongRunRecords, EachKeepsOnlyItsLatestEntriesInOrder) {
    const test::ScratchDir dir;
    AnalyticsService analytics(dir.path());
    analytics.SetCollectionEnabled(true);
    SimulatedAdNetwork network;
    Debug::SetEcho(false);
    Debug::ClearCapture();
    const std::vector<Record> records = {
        {"log capture", Debug::kCaptureLimit, [](const std::string& s) { Debug::LogWarning(s); }, LogTexts},
        {"analytics events", AnalyticsService::kEventLimit, [&](const std::string& s) { analytics.LogEvent(s); },
         [&] { return analytics.Events(); }},
        {"ad calls", SimulatedAdNetwork::kCallLimit,
         [&](const std::string& s) { network.LoadInterstitialAd(s, {}, [](auto, auto) {}); },
         [&] { return network.Calls(); }},
    };
    for (const Record& r : records) {
        SCOPED_TRACE(r.name);
        Debug::ClearCapture();
        const std::uint64_t writtenBefore = Debug::LinesWritten();
        const std::size_t extra = 3;
        for (std::size_t i = 0; i < r.limit + extra; ++i) r.add("e" + std::to_string(i));
        std::vector<std::string> kept = r.kept();
        ASSERT_EQ(kept.size(), r.limit);
        EXPECT_NE(kept.front().find("e" + std::to_string(extra)), std::string::npos) << kept.front();
        EXPECT_NE(kept.back().find("e" + std::to_string(r.limit + extra - 1)), std::string::npos) << kept.back();
        // A reader that noted the count finds every newer line, the dropped ones counted too.
        if (r.limit == Debug::kCaptureLimit) {
            EXPECT_EQ(Debug::LinesWritten() - writtenBefore, r.limit + extra);
        }
    }
    // The analytics file is the full record.
    std::ifstream file(analytics.FilePath());
    std::size_t lines = 0;
    for (std::string line; std::getline(file, line);) ++lines;
    EXPECT_EQ(lines, AnalyticsService::kEventLimit + 3);
    Debug::ClearCapture();
    Debug::SetEcho(true);
}

}  // namespace
}  // namespace furrow
