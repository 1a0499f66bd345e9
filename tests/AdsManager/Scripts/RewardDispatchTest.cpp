#include <gtest/gtest.h>

#include "AdsManager/Scripts/AdsManager.h"
#include "FirebaseManager/Scripts/FirebaseManager.h"
#include "scripts/GamePlayFixture.h"

namespace furrow {
namespace {

// A gameplay screen asks for a rewarded video; the result comes back to its handler.
struct Row {
    const char* reason;
    void (GameManager::*ask)();
    bool available;
    int coinsAdded;         // on top of the level-5 completion
    const char* shownPanel;  // what the player sees afterwards
};

class RewardDispatch : public test::GamePlayFixture, public ::testing::WithParamInterface<Row> {
protected:
    void SetUp() override {
        GamePlayFixture::SetUp();
        ads.settings.loadLatencySeconds = 0;
    }
};

TEST_P(RewardDispatch, ReachesTheGameplayHandlerAndReportsOnlyWatchedVideos) {
    const Row& row = GetParam();
    PlayerPrefs::SetInt("coin", 1000);
    Play(5);
    ASSERT_TRUE(FirebaseManager::instance && FirebaseManager::instance->IsReadyToUse());
    AdsManager* service = AdsManager::instance;
    ASSERT_NE(service, nullptr);
    ads.settings.fills.rewarded = row.available;
    service->LoadRewardedAd();
    engine.Frame();
    Game().CompleteLevel();
    const int before = Game().TargetCoins();
    const int requests = ads.LoadRequests(AdKind::Rewarded);
    analytics.Clear();

    (Game().*row.ask)();
    EXPECT_EQ(service->RewardedAdFor, row.reason);
    if (!row.available) {
        EXPECT_TRUE(Active(row.shownPanel)) << "the notice shows at once";
        EXPECT_EQ(ads.LoadRequests(AdKind::Rewarded), requests + 1);
    }
    engine.RunSeconds(ads.settings.showSeconds + 0.1);

    EXPECT_EQ(Game().TargetCoins(), before + row.coinsAdded);
    if (row.available) {
        EXPECT_TRUE(Active(row.shownPanel));
        EXPECT_TRUE(analytics.HasEvent(std::string("rewarded_for_") + row.reason));
    } else {
        EXPECT_FALSE(Active(row.shownPanel)) << "the 2 s notice has ended";
        EXPECT_TRUE(analytics.Events().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    GameplayReasons, RewardDispatch,
    ::testing::Values(Row{"coins_gameplay", &GameManager::ShowRewardedAdForgift, true, 200, "/Panels/CoinsEarned"},
                      Row{"coins2x", &GameManager::ShowRewardedAdFor2xCoins, true, 600, "/Panels/Complete/next"},
                      Row{"coins_gameplay", &GameManager::ShowRewardedAdForgift, false, 0, "/Panels/AdNotAvailable"},
                      Row{"coins2x", &GameManager::ShowRewardedAdFor2xCoins, false, 0, "/Panels/AdNotAvailable"}),
    [](const ::testing::TestParamInfo<Row>& info) {
        return std::string(info.param.reason) + (info.param.available ? "_watched" : "_not_available");
    });

}  // namespace
}  // namespace furrow
