#include "mainmenu.h"

#include <array>
#include <string>

#include <gtest/gtest.h>

#include "AdsManager/Scripts/AdsManager.h"
#include "GameHost.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"
#include "support/ShippedContent.h"

namespace furrow {
namespace {

// The main menu's banner slots from the consent scene on: slot 0 once at start-up, and slots 1
// and 2 taking turns as full panels open and close.
class MainMenuBanners : public ::testing::Test {
protected:
    GameHost host{ShippedContent(), HostMode::Scenario};
    Engine& engine = host.engine();

    void SetUp() override {
        PlayerPrefs::SetString("IsPrivacyAccepted", "Yes");
        PlayerPrefs::SetInt("CreateProfile", 1);
        ASSERT_TRUE(engine.LoadSceneNow("Consent"));
        // Converted at 60 frames a second and cut to a whole number: 6.1 seconds runs 366 frames.
        RunSeconds(6.1);
        ASSERT_EQ(engine.activeScene().name(), "MainMenu");
    }
    void RunSeconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine.Frame();
    }
    std::array<bool, 3> Shown() {
        std::array<bool, 3> shown{};
        AdsManager& ads = *AdsManager::instance;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const auto& view = ads.bannerAd.at(i).BannerAdView;
            // A slot without a view counts as hidden; the test for it must come first, since the
            // view is dereferenced next.
            shown[i] = view && host.ads().IsVisible(*view);
        }
        return shown;
    }
};

using Slots = std::array<bool, 3>;

TEST_F(MainMenuBanners, FullPanelsShowSlotOneAndHideSlotTwoAndClosingTurnsThemBack) {
    EXPECT_EQ(Shown(), (Slots{true, true, false})) << "loading";
    RunSeconds(6.1);
    EXPECT_EQ(Shown(), (Slots{true, false, true})) << "the welcome gift";
    mainmenu& menu = mainmenu::Current();
    menu.settingon();
    EXPECT_EQ(Shown(), (Slots{true, true, false})) << "settings";
    menu.settingoff();
    EXPECT_EQ(Shown(), (Slots{true, false, true}));
    menu.exiton();
    EXPECT_EQ(Shown(), (Slots{true, true, false})) << "quit";
    // Nothing is checked between these two calls, so the next expectation covers their combined
    // result.
    menu.exitoff();
    menu.onrewardpanel();
    EXPECT_EQ(Shown(), (Slots{true, true, false})) << "the rewarded offer";
    menu.OnRewardedCompleted();
    EXPECT_EQ(Shown(), (Slots{true, false, false})) << "coins paid: both slots down";
}

}  // namespace
}  // namespace furrow
