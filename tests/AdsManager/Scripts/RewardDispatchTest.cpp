#include "AdsManager/Scripts/RewardDispatch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AdsManager/Scripts/AdsManager.h"
#include "FirebaseManager/Scripts/FirebaseManager.h"
#include "platform/Handle.h"
#include "platform/Scene.h"
#include "platform/TypeRegistry.h"
#include "scripts/GamePlayFixture.h"
#include "scripts/GameTypes.h"

namespace furrow {
namespace {

using ::testing::ElementsAre;

TEST(RewardDispatchTable, MatchesReasonsExactlyAndKeepsOneRowPerReason) {
    RewardDispatch table;
    std::vector<std::string> ran;
    table.Add("coins", [&] { ran.push_back("first"); });
    table.Add("coins2x", [&] { ran.push_back("2x"); });
    table.Add("coins", [&] { ran.push_back("again"); });  // registered a second time
    for (const char* other : {"Coins", "coins ", "coin", ""}) EXPECT_EQ(table.Find(other), nullptr) << other;
    table.Find("coins")->watched();
    table.Find("coins2x")->watched();
    EXPECT_THAT(ran, ElementsAre("again", "2x"));
}

// Every screen registers its own rows, in whatever order the types are registered; the table
// still tests them in the game's order, and a row added later keeps its place.
TEST(RewardDispatchTable, KeepsTheGameOrderWhoeverRegistersFirst) {
    RewardDispatch table;
    table.Add("flag_select", {});
    table.Add("other", {});
    table.Add("GarbageDestroy", {});
    table.Add("coins2x", {});
    table.Add("giftcoins", {});
    table.Add("coins", {});
    table.Add("coins_gameplay", {});
    table.Add("coins2x", {});  // again: stays in its place
    EXPECT_THAT(table.Reasons(),
                ElementsAre("coins", "coins_gameplay", "coins2x", "giftcoins", "GarbageDestroy", "flag_select", "other"));
}

TEST(RewardDispatchTable, TheGameRegistersEveryRowOfItsTable) {
    TypeRegistry registry;
    RegisterGameTypes(registry);
    std::vector<std::string> reasons = RewardDispatch::Instance().Reasons();
    reasons.resize(std::min<std::size_t>(reasons.size(), 6));  // rows added by other tests follow
    EXPECT_THAT(reasons, ElementsAre("coins", "coins_gameplay", "coins2x", "giftcoins", "GarbageDestroy", "flag_select"));
}

// A screen that comes later (the profile, the grass cutting) adds its rows in one line each.
class LateScreen : public Component {
public:
    static inline LateScreen* instance = nullptr;
    int paid = 0;
    bool noticeUp = false;
    void Awake() override { instance = this; }
    void OnDestroy() override { instance = nullptr; }
    void OnRewardedVideoComplete() { ++paid; }
    Sequence AdNotAvailable() {
        Handle<LateScreen> self(this);
        noticeUp = true;
        co_await WaitForSeconds(2);
        if (self) self->noticeUp = false;
    }
};

LateScreen& Late() { return Ref(LateScreen::instance, "LateScreen.instance"); }

// A gameplay screen asks for a rewarded video; the result comes back to its handler.
struct Row {
    const char* reason;
    void (GameManager::*ask)();
    bool available;
    int coinsAdded;         // on top of the level-5 completion
    const char* shownPanel;  // what the player sees afterwards
};

class GameplayRewards : public test::GamePlayFixture, public ::testing::WithParamInterface<Row> {
protected:
    void SetUp() override {
        GamePlayFixture::SetUp();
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
    GameplayReasons, GameplayRewards,
    ::testing::Values(Row{"coins_gameplay", &GameManager::ShowRewardedAdForgift, true, 200, "/Panels/CoinsEarned"},
                      Row{"coins2x", &GameManager::ShowRewardedAdFor2xCoins, true, 600, "/Panels/Complete/next"},
                      Row{"coins_gameplay", &GameManager::ShowRewardedAdForgift, false, 0, "/Panels/AdNotAvailable"},
                      Row{"coins2x", &GameManager::ShowRewardedAdFor2xCoins, false, 0, "/Panels/AdNotAvailable"}),
    [](const ::testing::TestParamInfo<Row>& info) {
        return std::string(info.param.reason) + (info.param.available ? "_watched" : "_not_available");
    });

using LateRows = test::GamePlayFixture;

TEST_F(LateRows, AreDispatchedByTheServiceAndTheirNoticeRunsOnTheServiceObject) {
    RewardDispatch::Instance().Add("late_coins", [] { Late().OnRewardedVideoComplete(); },
                                   [] { return Late().AdNotAvailable(); });
    RewardDispatch::Instance().Add("late_flag", [] { Late().OnRewardedVideoComplete(); });
    GameObject& screen = engine.activeScene().CreateObject("LateScreen");
    LateScreen& late = *screen.AddComponent<LateScreen>();
    AdsManager& service = *AdsManager::Instance();
    analytics.Clear();

    service.RewardedAdFor = "late_flag";
    service.RewardedVideoAdResult(false);
    EXPECT_FALSE(late.noticeUp) << "a row without a notice shows nothing";
    service.RewardedVideoAdResult(true);
    EXPECT_EQ(late.paid, 1);
    EXPECT_THAT(analytics.Events(), ElementsAre("rewarded_for_late_flag"));

    service.RewardedAdFor = "late_coins";
    service.RewardedVideoAdResult(false);
    ASSERT_TRUE(late.noticeUp);
    screen.SetActive(false);  // the screen switches its panels; its own sequences would stop
    engine.RunSeconds(2.1);
    EXPECT_FALSE(late.noticeUp) << "the notice ran to its end on the service";
    EXPECT_EQ(late.paid, 1);
    EXPECT_EQ(analytics.Events().size(), 1u);
}

}  // namespace
}  // namespace furrow
