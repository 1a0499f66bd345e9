#pragma once
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/AnalyticsService.h"
#include "platform/Application.h"
#include "platform/CrashReporter.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/PlayerPrefs.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "platform/SimulatedAdNetwork.h"
#include "platform/Time.h"
#include "platform/UrlOpener.h"

namespace furrow::test {

/// A test's own ad network, analytics and crash reporter, installed into its engine by Wire.
/// Declare it before the Engine so the engine (and the services' users) go first.
class AdsServices {
public:
    AdsServices()
        : dataDir(std::filesystem::path(::testing::TempDir()) /
                  ("furrow_ads_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))),
          analytics(dataDir) {
        std::filesystem::remove_all(dataDir);
        Debug::ClearCapture();
        Debug::SetEcho(false);
    }
    ~AdsServices() {
        analytics.WaitForDependencyCheck();
        Debug::SetEcho(true);
        std::filesystem::remove_all(dataDir);
    }

    /// Installs the services into the engine; the network raises its answers once per frame, as
    /// the executable has it.
    void Wire(Engine& engine) {
        engine.services().Install(&network, &analytics, &crashes);
        engine.AddTicker([this](float dt) { network.Tick(dt); });
    }
    static void GoOffline() { Application::SetInternetReachability(NetworkReachability::NotReachable); }
    static void GoOnline() { Application::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork); }

    std::filesystem::path dataDir;
    SimulatedAdNetwork network;
    CrashReporter crashes;  // before analytics: a dependency check still running uses it
    AnalyticsService analytics;
    std::vector<std::string> opened;  // addresses handed to the browser
    UrlOpener::ScopedLauncher browser{[this](const std::string& url) {
        opened.push_back(url);
        return true;
    }};
};

}  // namespace furrow::test
