#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/QualitySettings.h"
#include "platform/UrlOpener.h"

namespace furrow {
namespace {

TEST(Application, OpensOnlyWebAddressesAndRecordsQuit) {
    Engine engine;
    std::vector<std::string> opened;
    {
        UrlOpener::ScopedLauncher recording([&](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        EXPECT_TRUE(Application::OpenURL("https://play.example.com/store/apps/details?id=com.furrow.farm"));
        EXPECT_FALSE(Application::OpenURL("market://details?id=com.furrow.farm"));
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"https://play.example.com/store/apps/details?id=com.furrow.farm"}));

    EXPECT_FALSE(Application::quitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Application::identifier(), "com.furrow.farm");
}

TEST(QualitySettings, RefusesLevelsThatDoNotExist) {
    Engine engine;
    EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::kDefaultLevel);
    Debug::ClearCapture();
    QualitySettings::SetQualityLevel(0);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    for (int bad : {-1, static_cast<int>(QualitySettings::names().size())}) {
        QualitySettings::SetQualityLevel(bad);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), 0) << bad;
    }
    EXPECT_TRUE(Debug::CaptureContains("[quality] no quality level -1"));
}

}  // namespace
}  // namespace furrow
