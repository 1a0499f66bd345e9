#pragma once

// The shipped scenes loaded from content/ by the game's own host, offline so that every
// interstitial moves on at once and every rewarded video is unavailable. Tests press its buttons as
// a player would.

#include <filesystem>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "GameHost.h"
#include "platform/AnalyticsService.h"
#include "platform/Button.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "scripts/LevelManges.h"
#include "support/ShippedContent.h"

namespace furrow {

class ShippedSceneFixture : public ::testing::Test {
protected:
    /// The host every run of the game uses, as a scenario: its own temporary data directory,
    /// the virtual clock, offline.
    static HostOptions Options() {
        HostOptions options = ShippedContent();
        options.offline = true;
        return options;
    }
    GameHost host{Options(), HostMode::Scenario};
    Engine& engine = host.engine();
    AnalyticsService& analytics = host.analytics();

    void SetUp() override { Debug::ClearCapture(); }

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
