// Cleaning the house-ad feed against parsing it. A feed of 10,000 entries across the three
// sections (every 50th without a store link, every 100th this app's own, a comment every 200th)
// is parsed, then cleaned section by section as the feed manager does. BM_PairedParseThenClean
// times both steps on the same document in each iteration and reports clean / parse as "ratio".
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include <pugixml.hpp>

#include "CrossPromotion/Scripts/CPManager.h"
#include "platform/Application.h"
#include "platform/Engine.h"

namespace furrow {
namespace {

constexpr int kEntries = 10000;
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

void Clean(pugi::xml_document& document) {
    pugi::xml_node root = document.document_element();
    for (const char* name : kSections)
        if (pugi::xml_node section = root.child(name)) benchmark::DoNotOptimize(CPManager::FilterAndSetupAdNode(name, section));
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

void BM_PairedParseThenClean(benchmark::State& state) {
    Engine engine;  // this app's identifier comes from the running engine
    const std::string text = FeedText();
    using Clock = std::chrono::steady_clock;
    Clock::duration parsing{}, cleaning{};
    for (auto _ : state) {
        pugi::xml_document document;
        auto t0 = Clock::now();
        Parse(document, text);
        auto t1 = Clock::now();
        Clean(document);
        auto t2 = Clock::now();
        parsing += t1 - t0;
        cleaning += t2 - t1;
    }
    state.counters["ratio"] = std::chrono::duration<double>(cleaning) / std::chrono::duration<double>(parsing);
}
BENCHMARK(BM_PairedParseThenClean)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace furrow
