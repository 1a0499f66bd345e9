#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "AdsManager/Scripts/AdsManager.h"
#include "FirebaseManager/Scripts/FirebaseManager.h"
#include "platform/AnalyticsService.h"
#include "platform/Application.h"
#include "platform/Assets.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/PlayerPrefs.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/SimulatedAdNetwork.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"
#include "scripts/GameManager.h"
#include "scripts/GameTypes.h"
#include "scripts/LevelManger.h"
#include "scripts/LevelManges.h"
#include "support/ScratchDir.h"

namespace furrow::test {

/// The ad service runs on its own simulated network, ticked by the engine; analytics is ready from
/// the start and keeps its events in memory.
/// A small gameplay scene: nine level roots with start poses (level k starts at (10k, 0, k) facing
/// 10k degrees), a farmer with dress and scarf meshes, three jewelry objects, five two-piece shoe
/// items, three dresses, the panels and the coin texts. Rebuilt on every load of "GamePlay".
class GamePlayFixture : public ::testing::Test {
protected:
    static constexpr int kDresses = 3;
    static constexpr int kJewelry = 3;
    static constexpr int kShoes = 5;

    SimulatedAdNetwork ads;
    ScratchDir analyticsDir;
    AnalyticsService analytics{analyticsDir.path()};
    Engine engine;
    int loads = 0;  // how many times "GamePlay" was built

    void SetUp() override {
        Services::Install(&ads, &analytics, nullptr);
        RegisterGameTypesOnce();
        engine.AddTicker([this](float dt) { ads.Tick(dt); });
        FirebaseManager::Instance()->SetReadyToUse(true);
        analytics.SetCollectionEnabled(true);
        PlayerPrefs::DeleteAll();
        Debug::ClearCapture();
        Debug::SetEcho(false);
        LevelManges::Levelnumber = 1;
        for (int i = 0; i < kDresses; ++i) {
            engine.assets().Add<Texture2D>("saari" + std::to_string(i));
            engine.assets().Add<Texture2D>("hijab" + std::to_string(i));
        }
        engine.SetSceneSource([this](const std::string& name, int buildIndex) -> std::unique_ptr<Scene> {
            if (name == "MainMenu") return std::make_unique<Scene>("MainMenu", buildIndex);
            if (name != "GamePlay") return nullptr;
            ++loads;
            return Build(buildIndex);
        });
    }
    void TearDown() override {
        analytics.WaitForDependencyCheck();
        Services::Install(nullptr, nullptr, nullptr);
        Time::SetTimeScale(1);
        LevelManges::Levelnumber = 1;
        Debug::SetEcho(true);
    }

    /// Loads the scene and runs its first frame.
    void Play(int level) {
        // Set before the load, since the scene opens the level this number names. A failed load is
        // reported and ends the helper before the frame runs.
        LevelManges::Levelnumber = level;
        ASSERT_TRUE(engine.LoadSceneNow("GamePlay"));
        engine.Frame();
    }

    /// Starts the network so that every kind has an ad loaded.
    void LoadAds() {
        AdsManager::Instance()->InitializeAdSdk(true);
        // Gives the simulated network, which advances only with the engine's ticks, time to finish
        // loading.
        engine.RunSeconds(1);
    }
    int InterstitialsShown() const { return ads.ShowRequests(AdKind::Interstitial); }

    GameObject& Obj(const std::string& path) {
        GameObject* o = engine.activeScene().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    bool Active(const std::string& path) { return Obj(path).activeSelf(); }
    std::string CoinText() { return Obj("/Canvas/Coin").GetComponent<Text>()->text; }
    std::string EarnedText() { return Obj("/Panels/Complete/Earned").GetComponent<Text>()->text; }
    GameManager& Game() { return *GameManager::instance; }
    LevelManger& Level() { return *LevelManger::instance; }
    Texture2D* Tex(const std::string& name) { return engine.assets().Find<Texture2D>(name); }
    Texture2D* DressOn(const char* mesh) {
        return Obj(std::string("/Player/") + mesh).GetComponent<Renderer>()->material.mainTexture;
    }

private:
    std::unique_ptr<Scene> Build(int buildIndex) {
        auto scene = std::make_unique<Scene>("GamePlay", buildIndex);
        auto make = [&scene](const std::string& name, GameObject* parent = nullptr, bool active = true) -> GameObject& {
            GameObject& o = scene->CreateObject(name, parent ? &parent->transform() : nullptr);
            o.SetActive(active);
            return o;
        };

        GameObject& player = make("Player");
        GameObject& saari = make("saari", &player);
        GameObject& hijab = make("hijab", &player);
        saari.AddComponent<Renderer>();
        hijab.AddComponent<Renderer>();

        GameObject& panels = make("Panels");
        GameObject& loading = make("Loading", &panels, false);
        GameObject& complete = make("Complete", &panels, false);
        GameObject& earned = make("Earned", &complete);
        GameObject& next = make("next", &complete, false);
        GameObject& doublecoin = make("doublecoin", &complete);
        GameObject& nextbutton = make("nextbutton", &complete, false);
        GameObject& pause = make("Pause", &panels, false);
        GameObject& fail = make("Fail", &panels, false);
        GameObject& enough = make("Enough", &panels, false);
        GameObject& gift = make("CoinsEarned", &panels, false);
        GameObject& noAd = make("AdNotAvailable", &panels, false);
        earned.AddComponent<Text>();

        GameObject& canvas = make("Canvas");
        GameObject& coin = make("Coin", &canvas);
        coin.AddComponent<Text>();

        GameObject& levels = make("Levels");
        GameObject& starts = make("Starts");
        auto* level = make("LevelManger").AddComponent<LevelManger>();
        for (int k = 1; k <= 9; ++k) {
            GameObject& root = make("Level" + std::to_string(k), &levels);
            make("Task", &root);
            GameObject& start = make("Start" + std::to_string(k), &starts);
            start.transform().localPosition = {10.0f * k, 0, static_cast<float>(k)};
            start.transform().SetLocalEulerAngles({0, 10.0f * k, 0});
            level->Levels.push_back(&root);
            level->player_pos.push_back({&start.transform()});
        }
        GameObject& jewelry = make("Jewelry", &player);
        for (int i = 0; i < kJewelry; ++i) level->newjewelry.push_back(&make("J" + std::to_string(i), &jewelry, false));
        GameObject& shoes = make("Shoes", &player);
        for (int i = 0; i < kShoes; ++i) {
            ShopShoes item;
            for (const char* side : {"L", "R"})
                item.shoeObjects.push_back(&make("S" + std::to_string(i) + side, &shoes));
            level->shoes.push_back(item);
        }
        for (int i = 0; i < kDresses; ++i) {
            level->newsaari.push_back(Tex("saari" + std::to_string(i)));
            level->newhijab.push_back(Tex("hijab" + std::to_string(i)));
        }
        level->Player = &player;
        level->completePanel = &complete;
        level->loadingpanel = &loading;
        level->saari = &saari;
        level->hijab = &hijab;
        level->pausepanel = &pause;
        level->next = &next;
        level->doublecoin = &doublecoin;
        level->failpanel = &fail;
        level->nextbutton = &nextbutton;

        GameObject& tractor = make("Tractor");
        auto* game = make("GameManager").AddComponent<GameManager>();
        game->canves = &canvas;
        game->enoughpanel = &enough;
        game->successfulyearnpanel = &gift;
        game->adnotavailablepanel = &noAd;
        game->Tractor = &tractor;
        game->Coin = coin.GetComponent<Text>();
        game->EarnedCoinsText = earned.GetComponent<Text>();
        return scene;
    }
};

}  // namespace furrow::test
