#include "AdsManager/Scripts/RewardDispatch.h"

#include <gtest/gtest.h>

#include <string>

#include "AdsManager/Scripts/AdsManager.h"
#include "FirebaseManager/Scripts/FirebaseManager.h"
#include "platform/Scene.h"
#include "scripts/GamePlayFixture.h"

namespace furrow {
namespace {

// Every reason a screen asks with has its row, and only that exact spelling finds it.
TEST(RewardDispatchTable, HasARowForEveryReasonAndMatchesItExactly) {
    struct Case {
        const char* reason;
        bool hasNotice;
    };
    for (const Case& c : {Case{"coins", true}, Case{"coins_gameplay", true}, Case{"coins2x", true},
                          Case{"giftcoins", true}, Case{"GarbageDestroy", true}, Case{"flag_select", false}}) {
        const RewardDispatch::Row* row = RewardDispatch::Find(c.reason);
        ASSERT_NE(row, nullptr) << c.reason;
        EXPECT_NE(row->watched, nullptr) << c.reason;
        EXPECT_EQ(row->notAvailable != nullptr, c.hasNotice) << c.reason;
    }
    for (const char* other : {"Coins", "coins ", "coin", "", "None"}) EXPECT_EQ(RewardDispatch::Find(other), nullptr) << other;
}

// A gameplay screen asks for a rewarded video; the result comes back to its handler.
struct Row {
    const char* reason;
    void (GameManager::*ask)();
    // Whether the network has a rewarded video to give; without one the request ends in the
    // notice.
    bool available;
    int coinsAdded;         // on top of the level-5 completion
    // With a video, the panel open once it ends; without one, the notice, up at once and gone by
    // the end.
    const char* shownPanel;  // what the player sees afterwards
};

class GameplayRewards : public test::GamePlayFixture, public ::testing::WithParamInterface<Row> {
protected:
    void SetUp() override {
        GamePlayFixture::SetUp();
        // With no latency, the answer to a load request is in after the one frame the test runs.
        ads.settings.loadLatencySeconds = 0;
    }
};

TEST_P(GameplayRewards, ReachesTheGameplayHandlerAndReportsOnlyWatchedVideos) {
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
    // Read after the level is completed, so its own coins are not counted as reward; the request
    // count likewise leaves out the load made above.
    const int before = Game().TargetCoins();
    const int requests = ads.LoadRequests(AdKind::Rewarded);
    analytics.Clear();

    (Game().*row.ask)();
    EXPECT_EQ(service->RewardedAdFor, row.reason);
    if (!row.available) {
        EXPECT_TRUE(Active(row.shownPanel)) << "the notice shows at once";
        // Asking while no video is loaded also starts one new load, for the next time.
        EXPECT_EQ(ads.LoadRequests(AdKind::Rewarded), requests + 1);
    }
    // One wait serves both cases: it lets a video play to its end and must also outlast the
    // two-second notice.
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

// Each request runs with and without a video. Doubling after level 5 adds 600 coins, the gift 200,
// and both add nothing when no video was there.
INSTANTIATE_TEST_SUITE_P(
    GameplayReasons, GameplayRewards,
    ::testing::Values(Row{"coins_gameplay", &GameManager::ShowRewardedAdForgift, true, 200, "/Panels/CoinsEarned"},
                      Row{"coins2x", &GameManager::ShowRewardedAdFor2xCoins, true, 600, "/Panels/Complete/next"},
                      Row{"coins_gameplay", &GameManager::ShowRewardedAdForgift, false, 0, "/Panels/AdNotAvailable"},
                      Row{"coins2x", &GameManager::ShowRewardedAdFor2xCoins, false, 0, "/Panels/AdNotAvailable"}),
    [](const ::testing::TestParamInfo<Row>& info) {
        // Each reason occurs twice and test names must be unique, so the outcome is added, as in
        // "coins2x_watched".
        return std::string(info.param.reason) + (info.param.available ? "_watched" : "_not_available");
    });

using NotAvailableNotices = test::GamePlayFixture;

// The screen may switch its panels while the notice is up; the notice runs on the service object.
TEST_F(NotAvailableNotices, RunOnTheServiceObjectToTheirEnd) {
    Play(5);
    AdsManager& service = *AdsManager::Instance();
    analytics.Clear();

    service.RewardedAdFor = "flag_select";
    service.RewardedVideoAdResult(false);
    EXPECT_FALSE(Active("/Panels/AdNotAvailable")) << "a row without a notice shows nothing";

    service.RewardedAdFor = "coins_gameplay";
    service.RewardedVideoAdResult(false);
    ASSERT_TRUE(Active("/Panels/AdNotAvailable"));
    Game().gameObject().SetActive(false);  // its own sequences would stop here
    engine.RunSeconds(2.1);
    EXPECT_FALSE(Active("/Panels/AdNotAvailable")) << "the notice ran to its end on the service";
    EXPECT_TRUE(analytics.Events().empty());
}

}  // namespace
}  // namespace furrow
