#pragma once

// The shipped gameplay scene loaded from content/, offline so that every interstitial moves on at
// once and every rewarded video is unavailable. Tests press its buttons as a player would.

#include <filesystem>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/AnalyticsService.h"
#include "platform/Application.h"
#include "platform/Assets.h"
#include "platform/Button.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/PlayerPrefs.h"
#include "platform/SceneLoader.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"
#include "scripts/GameTypes.h"
#include "scripts/LevelManges.h"

namespace furrow {

class ShippedSceneFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterPlatformTypes(TypeRegistry::Instance());
        RegisterGameTypes(TypeRegistry::Instance());
    }

    AnalyticsService analytics{std::filesystem::temp_directory_path() / "furrow-shipped-scene-test"};
    Engine engine{ClockKind::Virtual};

    void SetUp() override {
        Services::Install(nullptr, &analytics, nullptr);
        ASSERT_TRUE(AssetCatalog::Instance().Load(std::filesystem::path(FURROW_CONTENT_DIR) / "assets.json"));
        PlayerPrefs::DeleteAll();
        Debug::ClearCapture();
        Application::SetInternetReachability(NetworkReachability::NotReachable);
        engine.SetSceneSource(SceneLoader::FromDirectory(FURROW_CONTENT_DIR));
    }
    void TearDown() override {
        analytics.WaitForDependencyCheck();
        Services::Install(nullptr, nullptr, nullptr);
        LevelManges::Levelnumber = 1;
        Time::SetTimeScale(1);
    }

    void Play(int level) {
        LevelManges::Levelnumber = level;
        ASSERT_TRUE(engine.LoadSceneNow("GamePlay"));
        engine.Frame();
    }
    GameObject& Obj(const std::string& path) {
        GameObject* o = engine.activeScene().Find("/GamePlay/" + path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    bool Shown(const std::string& path) { return Obj(path).activeSelf(); }
    bool Press(const std::string& path) { return Obj(path).GetComponent<Button>()->Press(); }
};

}  // namespace furrow
