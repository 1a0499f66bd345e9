#pragma once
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
#include "support/ScratchDir.h"

namespace furrow::test {

/// A test's own ad network, analytics and crash reporter, installed into its engine by Wire.
/// Declare it before the Engine so the engine (and the services' users) go first.
class AdsServices {
public:
    AdsServices() : analytics(analyticsDir.path()) {
        Debug::ClearCapture();
        Debug::SetEcho(false);
    }
    ~AdsServices() {
        analytics.WaitForDependencyCheck();
        Debug::SetEcho(true);
    }

    /// Installs the services into the engine; the network raises its answers once per frame, as
    /// the executable has it.
    void Wire(Engine& engine) {
        engine.services().Install(&network, &analytics, &crashes);
        engine.AddTicker([this](float dt) { network.Tick(dt); });
    }
    static void GoOffline() { Application::SetInternetReachability(NetworkReachability::NotReachable); }
    static void GoOnline() { Application::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork); }

    ScratchDir analyticsDir;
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
