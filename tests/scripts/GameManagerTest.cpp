#include <climits>

#include <gtest/gtest.h>

#include "GamePlayFixture.h"
#include "platform/Collider.h"
#include "platform/Scene.h"
#include "platform/VehicleController.h"

namespace furrow {
namespace {

using test::GamePlayFixture;

// The rows sit on the group edges: levels 1 to 3 pay 200, 4 to 6 pay 300 and 7 to 9 pay 500.
// Levels outside 1 to 9 pay 0, and doubling keeps that at 0.
TEST(GameManagerRewards, DependOnTheLevelGroupOnly) {
    struct Row { int level, reward; };
    for (Row row : {Row{-1, 0}, Row{0, 0}, Row{1, 200}, Row{3, 200}, Row{4, 300}, Row{6, 300}, Row{7, 500},
                    Row{9, 500}, Row{10, 0}}) {
        EXPECT_EQ(GameManager::LevelReward(row.level), row.reward) << "level " << row.level;
        EXPECT_EQ(GameManager::DoubledReward(row.level), 2 * row.reward) << "level " << row.level;
    }
}

using GameManagerScene = GamePlayFixture;

TEST_F(GameManagerScene, FirstFrameCreatesAMissingBalanceAndShowsIt) {
    Play(3);
    EXPECT_TRUE(PlayerPrefs::HasKey("coin"));
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("coin", -1), 0);
    EXPECT_EQ(CoinText(), "0");
}

TEST_F(GameManagerScene, CompletionStoresAtOnceAndCountsUpOverOneSecond) {
    PlayerPrefs::SetInt("coin", 1000);
    Play(5);
    ASSERT_EQ(CoinText(), "1000");

    Game().CompleteLevel();
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 1300) << "stored before the counter moves";
    EXPECT_EQ(Game().TargetCoins(), 1300);
    EXPECT_EQ(EarnedText(), "YOu earned 300 cOins!");
    EXPECT_TRUE(Debug::CaptureContains("Level 5 completed! Earned: 300 coins. Total Coins: 1300"));
    EXPECT_TRUE(analytics.HasEvent("startmode_offroad_level05"));
    EXPECT_TRUE(analytics.HasEvent("completemode_offroad_level05"));

    engine.RunSeconds(0.5);
    const int midway = std::stoi(CoinText());
    EXPECT_GT(midway, 1000);
    EXPECT_LT(midway, 1300);
    // Completes exactly one second, the counter's full duration, so the last step must land on the
    // target itself.
    engine.RunSeconds(0.5);
    EXPECT_EQ(CoinText(), "1300");
    EXPECT_EQ(Game().DisplayedCoins(), 1300);
}

// The doubled reward comes on top of the normal one, so level 5 pays three times 300 in total:
// 1000 + 300 + 600 = 1900.
TEST_F(GameManagerScene, DoublingPaysTwiceTheRewardOnTopAndSwapsTheControls) {
    PlayerPrefs::SetInt("coin", 1000);
    Play(5);
    Game().CompleteLevel();
    Game().OnRewardedCompletedpanel();
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 1900);
    EXPECT_EQ(EarnedText(), "YOu earned 600 cOins!");
    EXPECT_TRUE(Active("/Panels/Complete/next"));
    EXPECT_FALSE(Active("/Panels/Complete/doublecoin"));
    engine.RunSeconds(1.1);
    EXPECT_EQ(CoinText(), "1900");
}

TEST_F(GameManagerScene, DoubleCoinsButtonPaysThroughTheAdServiceOrShowsTheNotice) {
    PlayerPrefs::SetInt("coin", 1000);
    Play(5);
    LoadAds();
    // Shorter than the 1.5 seconds run below, so the video finishes and its reward arrives within
    // that run.
    ads.settings.showSeconds = 1;
    Game().CompleteLevel();
    Game().ShowRewardedAdFor2xCoins();
    ads.settings.fills.rewarded = false;  // the used ad's replacement finds none
    engine.RunSeconds(1.5);
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 1900);
    EXPECT_TRUE(Active("/Panels/Complete/next"));

    // No rewarded ad is loaded now, so this request must show the notice for two seconds and leave
    // the balance at 1900.
    Game().ShowRewardedAdFor2xCoins();
    EXPECT_TRUE(Active("/Panels/AdNotAvailable"));
    engine.RunSeconds(2.1);
    EXPECT_FALSE(Active("/Panels/AdNotAvailable"));
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 1900);
}

// Traced from 400: the gift adds 200 to make 600, one hen leaves 100, the second is refused
// because 100 is short of 500, and the level 1 reward of 200 makes 300.
TEST_F(GameManagerScene, GiftShowsAtOnceAndLaterCompletionBuildsOnEveryChange) {
    PlayerPrefs::SetInt("coin", 400);
    Play(1);
    Obj("/Panels/Enough").SetActive(true);

    Game().OnRewardedCompletedforgift();
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 600);
    EXPECT_EQ(CoinText(), "600") << "no animation for the gift";
    EXPECT_TRUE(Active("/Panels/CoinsEarned"));
    EXPECT_FALSE(Active("/Panels/Enough"));
    // 1.9 and then 2.1 seconds after the gift, the two checks enclose the panel's two-second
    // display from both sides.
    engine.RunSeconds(1.9);
    EXPECT_TRUE(Active("/Panels/CoinsEarned"));
    engine.RunSeconds(0.2);
    EXPECT_FALSE(Active("/Panels/CoinsEarned"));

    EXPECT_TRUE(Game().SpendCoins(500, true)) << "a hen is affordable after the gift";
    EXPECT_FALSE(Game().SpendCoins(500, true));
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 100);
    EXPECT_EQ(CoinText(), "100");

    Game().CompleteLevel();
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 300);
}

// Only 100 fits below the limit. The level 9 reward of 500 already reaches INT_MAX, and the
// doubled 1000 must leave it there.
TEST_F(GameManagerScene, BalanceSticksAtTheIntegerEdgeInsteadOfWrapping) {
    PlayerPrefs::SetInt("coin", INT_MAX - 100);
    Play(9);
    Game().CompleteLevel();
    Game().OnRewardedCompletedpanel();
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), INT_MAX);
    engine.RunSeconds(1.1);
    EXPECT_EQ(CoinText(), std::to_string(INT_MAX));
}

// The first step runs inside the start, with the last frame's delta; a duration of `steps` deltas
// puts t at 1 / steps there.
TEST_F(GameManagerScene, CounterRoundsInSinglePrecisionWithTiesToEven) {
    Play(1);
    struct Row { int from, to; float steps; const char* shown; };
    // With two steps the first value is half the way, so odd targets give ties: 2.5 shows 2, 3.5
    // shows 4 and -1.5 shows -2. From 10 to 0 in four steps the first value is 7.5, which shows 8.
    for (Row row : {Row{0, 1, 2, "0"}, Row{0, 3, 2, "2"}, Row{0, 5, 2, "2"}, Row{0, 7, 2, "4"},
                    Row{0, -1, 2, "0"}, Row{0, -3, 2, "-2"}, Row{10, 0, 4, "8"},
                    // 16777216.67 in double precision would show 16777217.
                    Row{16777216, 16777217, 1.5f, "16777216"}}) {
        Game().animationDuration = row.steps * Time::deltaTime();
        auto handle = Game().StartCoroutine(Game().SmoothCoinCount(row.from, row.to));
        EXPECT_EQ(CoinText(), row.shown) << row.from << " -> " << row.to;
        // Ends the count after its first step, so that the row tests one known value of t.
        Game().StopCoroutine(handle);
    }
}

TEST_F(GameManagerScene, OverlappingCountersLeaveTheLastStartedValue) {
    Play(1);
    Game().AddCoins(100, false, GameManager::CoinDisplay::Counter);
    engine.RunSeconds(0.5);
    Game().AddCoins(100, false, GameManager::CoinDisplay::Counter);
    // Now 1.05 seconds after the first start and 0.55 after the second: the first counter is over
    // and the second is still on its way to 200.
    engine.RunSeconds(0.55);
    const int shown = std::stoi(CoinText());
    EXPECT_GT(shown, 100) << "the first counter has ended, the second still writes after it";
    EXPECT_LT(shown, 200);
    engine.RunSeconds(0.5);
    EXPECT_EQ(CoinText(), "200");
}

// The gift (or any change shown at once) lands while a counter runs: the counter must not end on
// the value it was started towards, which is no longer the balance.
TEST_F(GameManagerScene, ARunningCounterEndsOnTheBalanceAfterAChangeShownAtOnce) {
    using Step = void (*)(GameManager&);
    struct Case {
        const char* name;
        Step count, atOnce;
        int balance;
    };
    const Step complete = [](GameManager& g) { g.CompleteLevel(); };
    const Step gift = [](GameManager& g) { g.OnRewardedCompletedforgift(); };
    // The balances follow from 1000: 1000 + 300 + 200 = 1500, 1000 - 500 + 200 = 700, and 1000 +
    // 300 - 100 = 1200.
    const Case cases[] = {
        {"gift during the completion count", complete, gift, 1500},
        {"gift during a purchase count", [](GameManager& g) { g.SpendCoins(500, true, GameManager::CoinDisplay::Counter); },
         gift, 700},
        {"seeds paid at once during the completion count", complete, [](GameManager& g) { g.SpendCoins(100, false); },
         1200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetInt("coin", 1000);
        Play(5);
        c.count(Game());
        // Stops halfway, so the change below arrives while the counter still has steps to write.
        engine.RunSeconds(0.5);
        c.atOnce(Game());
        EXPECT_EQ(CoinText(), std::to_string(c.balance)) << "shown at once";
        engine.RunSeconds(0.6);
        EXPECT_EQ(PlayerPrefs::GetInt("coin"), c.balance);
        EXPECT_EQ(CoinText(), std::to_string(c.balance)) << "the counter has ended";
        EXPECT_EQ(Game().DisplayedCoins(), c.balance);
    }
}

TEST_F(GameManagerScene, CounterReadsItsDurationOnEveryStep) {
    Play(1);
    Game().AddCoins(1000, false, GameManager::CoinDisplay::Counter);
    engine.RunSeconds(0.25);
    ASSERT_NE(CoinText(), "1000");
    // A quarter of a second has passed, so with the shorter duration the next frame is already
    // past the end and must show the target.
    Game().animationDuration = 0.25f;
    engine.Frame();
    EXPECT_EQ(CoinText(), "1000");
    // A marker text: a counter that was still running would overwrite it in the next frame.
    Obj("/Canvas/Coin").GetComponent<Text>()->text = "untouched";
    engine.Frame();
    EXPECT_EQ(CoinText(), "untouched") << "the counter has ended";
}

TEST_F(GameManagerScene, NoticeShowsForTwoScaledSecondsAndSurvivesItsScene) {
    Play(1);
    Game().StartCoroutine(Game().AdNotAvailable());
    EXPECT_TRUE(Active("/Panels/AdNotAvailable"));
    engine.RunSeconds(2.05);
    EXPECT_FALSE(Active("/Panels/AdNotAvailable"));

    // The ad service runs the notice on its own object, which outlives the gameplay scene.
    GameObject& keeper = engine.persistentScene().CreateObject("Keeper");
    // Any component that can run a coroutine would do; what matters is that its object is in the
    // persistent scene and stays when the gameplay scene goes.
    auto* runner = keeper.AddComponent<LevelManges>();
    runner->StartCoroutine(Game().AdNotAvailable());
    Level().MainMenu();
    engine.Frame();
    // Proves that the gameplay scene is gone before the notice's two seconds are over; otherwise
    // the wait below would test nothing.
    ASSERT_EQ(GameManager::instance, nullptr);
    engine.RunSeconds(2.5);  // the notice ends without touching the unloaded scene
    EXPECT_FALSE(Debug::CaptureContains("[engine]"));
}

TEST_F(GameManagerScene, ClosingTheFieldMessageRestartsTheTractor) {
    Play(6);
    GameObject& tractor = Obj("/Tractor");
    // The built scene has a bare tractor, so the parts that offmessage changes are added here,
    // with the body kinematic to make the change visible.
    auto* body = tractor.AddComponent<Rigidbody>();
    auto* vehicle = tractor.AddComponent<VehicleController>();
    body->isKinematic = true;
    Game().offmessage();
    EXPECT_TRUE(Debug::CaptureContains("dfs"));
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(vehicle->engineRunning);
}

}  // namespace
}  // namespace furrow
