// One frame of level 6's ploughing pass: the tractor at top speed over a field of 185 tiles, its
// plough counting every tile it turns, against the 16.67 ms a frame may take at 60 frames a second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "FieldPass.h"
#include "TerrainPainter.h"
#include "platform/Collider.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "platform/VehicleController.h"

namespace furrow {
namespace {

constexpr int kRows = 5;  // the field is ploughed in rows; 37 tiles a row
constexpr int kTilesPerRow = FieldPass::kTiles / kRows;
constexpr float kTile = 1.0f;

struct Field {
    Engine engine;
    std::vector<GameObject*> tiles;
    GameObject* tractor = nullptr;
    TerrainTextureChanger* plough = nullptr;

    Field() {
        Scene& scene = engine.activeScene();
        for (int row = 0; row < kRows; ++row)
            for (int i = 0; i < kTilesPerRow; ++i) {
                GameObject& tile = scene.CreateObject("Tile" + std::to_string(tiles.size()));
                tile.tag = FieldPass::kTileTag;
                tile.transform().SetPosition({row * 4.0f, 0, 5 + i * kTile});
                auto& box = *tile.AddComponent<BoxCollider>();
                box.size = {kTile, 0.1f, kTile};
                tile.AddComponent<Renderer>()->SetEnabled(false);
                tiles.push_back(&tile);
            }
        tractor = &scene.CreateObject("Tractor");
        auto& body = *tractor->AddComponent<BoxCollider>();
        body.center = {0, 1.5f, 0};  // the body rides above the ground the tiles lie on
        body.size = {2, 2, 3};
        tractor->AddComponent<Rigidbody>();
        auto& controller = *tractor->AddComponent<VehicleController>();
        controller.acceleration = 1000;
        controller.StartEngine();
        GameObject& hal = scene.CreateObject("hal", &tractor->transform());
        hal.transform().localPosition = {0, 0, -2};
        auto& blade = *hal.AddComponent<BoxCollider>();
        blade.isTrigger = true;
        blade.size = {1.5f, 0.3f, 0.3f};
        plough = hal.AddComponent<TerrainTextureChanger>();
        plough->garbageSlider = scene.CreateObject("Slider").AddComponent<Slider>();
        Input::SetAxis("Vertical", 1);
        NextRow(0);
        engine.RunFrames(2);
    }
    /// Puts the tractor at the head of a row with the field re-armed, so the pass never ends.
    void NextRow(int row) {
        tractor->transform().SetPosition({row * 4.0f, 0, 0});
        plough->counter = 0;
        for (GameObject* tile : tiles) {
            tile->GetComponent<BoxCollider>()->SetEnabled(true);
            tile->GetComponent<Renderer>()->SetEnabled(false);
        }
    }
};

void BM_Level6PassFrame(benchmark::State& state) {
    Debug::SetEcho(false);
    Field field;
    int row = 0;
    long long frames = 0;
    for (auto _ : state) {
        field.engine.Frame();
        ++frames;
        // At the end of a row, the next.
        if (field.tractor->transform().position().z > 5 + kTilesPerRow * kTile + 2) {
            row = (row + 1) % kRows;
            state.PauseTiming();
            field.NextRow(row);
            state.ResumeTiming();
        }
    }
    state.counters["tiles_a_row"] = static_cast<double>(field.plough->counter);
    state.counters["budget_ms"] = 1000.0 / 60.0;
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_Level6PassFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace furrow
