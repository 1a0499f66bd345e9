// Cleaning the house-ad feed against parsing it. A feed of as many entries as fit in the 1 MiB the
// game accepts, across the three sections (every 50th without a store link, every 100th this
// app's own, a comment every 200th), goes through CPManager::CleanFeed as the feed manager runs
// it: parsed, walked for its depth, cleaned section by section. BM_PairedCleanFeed alternates it
// with a bare parse of the same bytes and reports what CleanFeed adds to the parse, over the
// parse, as "ratio".
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include <pugixml.hpp>

#include "CrossPromotion/Scripts/CPManager.h"
#include "platform/Application.h"
#include "platform/Engine.h"

namespace furrow {
namespace {

constexpr int kEntries = 6000;
constexpr const char* kSections[] = {"bannericonads", "bannerrectads", "interstitialads"};

std::string FeedText() {
    std::string text = "<?xml version=\"1.0\"?><crosspromotion>";
    for (int s = 0; s < 3; ++s) {
        text += std::string("<") + kSections[s] + ">";
        for (int i = s; i < kEntries; i += 3) {
            if (i % 200 == 0) text += "<!-- batch " + std::to_string(i) + " -->";
            const std::string id = i % 100 == 0 ? ApplicationState::kIdentifier : "com.maker.game" + std::to_string(i);
            text += "<ad><identifier>" + id + "</identifier>";
            if (i % 50 != 0) text += "<storelink>https://store.example/apps/" + std::to_string(i) + "</storelink>";
            text += "<imagelink>https://cdn.example/ads/" + std::to_string(i) + ".png</imagelink></ad>";
        }
        text += std::string("</") + kSections[s] + ">";
    }
    return text + "</crosspromotion>";
}

void Parse(pugi::xml_document& document, const std::string& text) {
    document.load_buffer(text.data(), text.size());
}

void BM_ParseFeed(benchmark::State& state) {
    const std::string text = FeedText();
    for (auto _ : state) {
        pugi::xml_document document;
        Parse(document, text);
        benchmark::DoNotOptimize(document.first_child());
    }
}
BENCHMARK(BM_ParseFeed)->Unit(benchmark::kMicrosecond);

void BM_PairedCleanFeed(benchmark::State& state) {
    Engine engine;  // this app's identifier comes from the running engine
    const std::string text = FeedText();
    if (text.size() > CPManager::kMaxFeedBytes) state.SkipWithError("the feed is larger than the game accepts");
    using Clock = std::chrono::steady_clock;
    Clock::duration parsing{}, cleaning{};
    bool parseFirst = true;
    pugi::xml_document parsed, cleaned;  // each load starts them again, in memory already at hand
    for (auto _ : state) {
        CPManager::FeedSections ready;
        std::string error;
        auto t0 = Clock::now();
        if (parseFirst) Parse(parsed, text);
        else CPManager::CleanFeed(text, cleaned, ready, error);
        auto t1 = Clock::now();
        if (parseFirst) CPManager::CleanFeed(text, cleaned, ready, error);
        else Parse(parsed, text);
        auto t2 = Clock::now();
        parsing += parseFirst ? t1 - t0 : t2 - t1;
        cleaning += parseFirst ? t2 - t1 : t1 - t0;
        parseFirst = !parseFirst;
        if (!ready.interstitial) state.SkipWithError("the feed was not cleaned");
    }
    state.counters["ratio"] = std::chrono::duration<double>(cleaning - parsing) /
                              std::chrono::duration<double>(parsing);
    const double iterations = static_cast<double>(state.iterations());
    state.counters["parse_us"] = std::chrono::duration<double, std::micro>(parsing).count() / iterations;
    state.counters["clean_us"] = std::chrono::duration<double, std::micro>(cleaning).count() / iterations;
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_PairedCleanFeed)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace furrow
