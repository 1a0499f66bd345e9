// One frame of a synthetic farm: 500 objects, 300 colliders (half triggers), 50 components with
// Update and 20 running sequences; and the load of that scene from its JSON file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/Component.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/FieldCodec.h"
#include "platform/Physics.h"
#include "platform/SceneLoader.h"
#include "platform/Scheduler.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"

namespace furrow {
namespace {

/// Walks back and forth and keeps a sequence ticking, like a farm animal on its path.
class Walker : public Component {
public:
    float speed = 1;
    bool sequenced = false;
    void Start() override {
        // Only walkers flagged in the scene data start the sequence. The flag has to be filled in
        // before Start runs, because nothing reads it again later.
        if (sequenced) StartCoroutine(Pace());
    }
    void Update() override {
        Vector3 p = transform().localPosition;
        p.x += speed * Time::deltaTime();
        if (p.x > 50 || p.x < -50) speed = -speed;
        transform().localPosition = p;
    }
    // Never finishes by itself, so each sequence started stays in the scheduler for the whole run.
    // It changes the same speed that Update reads, making a walker 0.01% faster after each quarter
    // second of game time.
    Sequence Pace() {
        for (;;) {
            co_await WaitForSeconds(0.25);
            speed *= 1.0001f;
        }
    }
};

// Builds the scene text from counters alone, with no randomness, so each run measures the same
// farm. The 25 groups of 20 give 500 objects.
std::string SyntheticSceneJson() {
    using nlohmann::json;
    json roots = json::array();
    int made = 0, colliders = 0, walkers = 0;
    // 25 groups of 20 objects: one group root with 19 children, so paths and depth are realistic.
    for (int g = 0; g < 25; ++g) {
        json group{{"name", "Group" + std::to_string(g)}, {"position", {g * 4.0, 0, 0}}, {"children", json::array()}};
        ++made;
        for (int i = 0; i < 19; ++i, ++made) {
            // Items stand 0.7 apart while a box is 1 wide and a sphere 1.2, so neighbours in a
            // group overlap. The five z rows, 3 apart, keep groups of different rows from
            // touching.
            json o{{"name", "Item" + std::to_string(i)}, {"position", {i * 0.7, 0, (g % 5) * 3.0}}, {"components", json::array()}};
            if (colliders < 300) {
                // Alternating gives 150 triggers among the 300 colliders. As the shape goes by
                // thirds, both shapes occur as trigger and as solid: collider 0 is a trigger
                // sphere, 3 a solid sphere, 2 a trigger box.
                bool trigger = colliders % 2 == 0;
                if (colliders % 3 == 0)
                    o["components"].push_back({{"type", "SphereCollider"}, {"fields", {{"isTrigger", trigger}, {"radius", 0.6}}}});
                else
                    o["components"].push_back({{"type", "BoxCollider"}, {"fields", {{"isTrigger", trigger}, {"size", {1, 1, 1}}}}});
                ++colliders;
            }
            // Items 0, 7 and 14 qualify, three to a group: 48 walkers after 16 groups, and the
            // last two in the seventeenth.
            if (walkers < 50 && i % 7 == 0) {
                o["components"].push_back({{"type", "BenchWalker"}, {"fields", {{"speed", 0.5 + walkers * 0.01}, {"sequenced", walkers < 20}}}});
                ++walkers;
            }
            group["children"].push_back(o);
        }
        roots.push_back(group);
    }
    // Top up to exactly 50 walkers in case the group shape changes.
    for (; walkers < 50; ++walkers, ++made)
        roots.push_back({{"name", "Walker" + std::to_string(walkers)},
                         {"components", {{{"type", "BenchWalker"}, {"fields", {{"sequenced", walkers < 20}}}}}}});
    return json{{"name", "Synthetic"}, {"objects", roots}}.dump(1);
}

std::filesystem::path SceneFile() {
    static const std::filesystem::path file = [] {
        auto path = std::filesystem::temp_directory_path() / "furrow-bench-synthetic.json";
        // The stream is a temporary, so the text is flushed and the file closed at the end of this
        // statement, before anyone opens the path.
        std::ofstream(path) << SyntheticSceneJson();
        return path;
    }();
    return file;
}

void RegisterOnce() {
    static bool done = [] {
        Debug::SetEcho(false);
        TypeRegistry::Instance()
            .Add<Walker>("BenchWalker")
            .Field("speed", &Walker::speed)
            .Field("sequenced", &Walker::sequenced);
        return true;
    }();
    (void)done;
}

void BM_Frame(benchmark::State& state) {
    RegisterOnce();
    Engine engine;
    engine.SetSceneSource([&engine](const std::string& path, int index) {
        std::string error;
        return SceneLoader::Load(path, index, error, engine);
    });
    if (!engine.LoadSceneNow(SceneFile().string())) {
        state.SkipWithError("scene did not load");
        return;
    }
    engine.RunFrames(10);  // past Start: the sequences are running
    for (auto _ : state) engine.Frame();
    state.counters["objects"] = static_cast<double>(engine.activeScene().objectCount());
    state.counters["sequences"] = static_cast<double>(engine.scheduler().runningCount());
    state.counters["contacts"] = static_cast<double>(engine.physics().contactCount());
}
BENCHMARK(BM_Frame)->Unit(benchmark::kNanosecond);

void BM_LoadScene(benchmark::State& state) {
    RegisterOnce();
    auto file = SceneFile();
    Engine engine;
    for (auto _ : state) {
        std::string error;
        auto scene = SceneLoader::Load(file, -1, error, engine);
        benchmark::DoNotOptimize(scene);
    }
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace furrow
