#include <gtest/gtest.h>

#include "GamePlayFixture.h"
#include "platform/Scene.h"

namespace furrow {
namespace {

using LevelMangerScene = test::GamePlayFixture;

TEST_F(LevelMangerScene, ShowsOnlyTheCurrentLevelAndPlacesTheFarmerAtItsStart) {
    Play(4);
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(Active("/Levels/Level" + std::to_string(k)), k == 4) << "Level" << k;
    Transform& farmer = Obj("/Player").transform();
    EXPECT_EQ(farmer.position(), Obj("/Starts/Start4").transform().position());
    EXPECT_NEAR(farmer.eulerAngles().y, 40.0f, 1e-3f);

    // A task hid something inside the root; putting the farmer back leaves it hidden.
    Obj("/Levels/Level4/Task").SetActive(false);
    // Moved off the start first, so the position check below cannot pass on the placement Play
    // already made.
    farmer.SetPosition({5, 5, 5});
    Level().Player_Positions();
    EXPECT_TRUE(Active("/Levels/Level4"));
    EXPECT_FALSE(Active("/Levels/Level4/Task"));
    EXPECT_EQ(farmer.position(), Obj("/Starts/Start4").transform().position());
}

TEST_F(LevelMangerScene, LevelNumbersOutsideTheNineShowNoLevelAndLeaveTheFarmer) {
    // The nearest numbers on either side of 1 to 9, where a bound that is off by one would show
    // up.
    for (int level : {0, 10}) {
        Play(level);
        for (int k = 1; k <= 9; ++k) EXPECT_FALSE(Active("/Levels/Level" + std::to_string(k))) << level;
        EXPECT_EQ(Obj("/Player").transform().position(), Vector3()) << level;
    }
}

TEST_F(LevelMangerScene, NoStoredLookWearsTheFirstOfEverything) {
    Play(1);
    EXPECT_EQ(DressOn("saari"), Tex("saari0"));
    EXPECT_EQ(DressOn("hijab"), Tex("hijab0"));
    EXPECT_TRUE(Active("/Player/Jewelry/J0"));
    EXPECT_FALSE(Active("/Player/Jewelry/J1"));
    EXPECT_TRUE(Active("/Player/Shoes/S0L"));
    EXPECT_TRUE(Active("/Player/Shoes/S0R"));
    EXPECT_FALSE(Active("/Player/Shoes/S1L"));
    EXPECT_EQ(LevelManger::instance, Obj("/LevelManger").GetComponent<LevelManger>());
}

TEST_F(LevelMangerScene, StoredLookIndicesOutsideTheListsFallBackWithoutStoppingTheRest) {
    // kJewelry is one past the last valid index. The skin index stays valid, so the dress proves
    // that bad jewelry and shoe indices do not cut the dressing short.
    PlayerPrefs::SetInt("CurrentJewelry", kJewelry);
    PlayerPrefs::SetInt("CurrentShoes", 7);
    PlayerPrefs::SetInt("CurrentSkin", 2);
    Play(1);
    for (int i = 0; i < kJewelry; ++i) EXPECT_FALSE(Active("/Player/Jewelry/J" + std::to_string(i)));
    for (int i = 0; i < kShoes; ++i) EXPECT_FALSE(Active("/Player/Shoes/S" + std::to_string(i) + "L"));
    EXPECT_EQ(DressOn("saari"), Tex("saari2")) << "the dress still goes on";
    EXPECT_NE(LevelManger::instance, nullptr);
}

TEST_F(LevelMangerScene, SkinIndexOutsideTheDressListsWarnsAndFallsBackToTheFirst) {
    Play(1);
    const char* warning = "Invalid skin index loaded. Using default texture.";
    struct Row { int index; bool warns; const char* dress; };
    for (Row row : {Row{1, false, "saari1"}, Row{-1, true, "saari0"}, Row{kDresses, true, "saari0"}}) {
        // Dress 2 goes on before each row so that a fallback has to change something: the kDresses
        // row would otherwise find saari0 still on from the -1 row and pass without any work. The
        // log is cleared afterwards, so a warning can only come from the row's own index.
        Level().ApplySkins(2);
        Debug::ClearCapture();
        Level().ApplySkins(row.index);
        EXPECT_EQ(Debug::CaptureContains(warning), row.warns) << row.index;
        EXPECT_EQ(DressOn("saari"), Tex(row.dress)) << row.index;
        // Character 5 is the digit after "saari", so "saari1" expects "hijab1": dress and scarf
        // change as a pair.
        EXPECT_EQ(DressOn("hijab"), Tex(std::string("hijab") + row.dress[5])) << row.index;
    }

    // Without dresses the meshes keep what they wear.
    Level().ApplySkins(2);
    // Emptying one list is enough to make index 0 invalid and take away the fallback. The saari
    // list is still filled, yet its mesh keeps saari2, so neither half of the outfit changes
    // alone.
    Level().newhijab.clear();
    Debug::ClearCapture();
    Level().ApplySkins(0);
    EXPECT_TRUE(Debug::CaptureContains(warning));
    EXPECT_EQ(DressOn("saari"), Tex("saari2"));
}

TEST_F(LevelMangerScene, ShoeIndexPicksOneItemOrNone) {
    Play(1);
    Level().ActivateSelectedShoe(3);
    for (int i = 0; i < kShoes; ++i)
        for (const char* side : {"L", "R"})
            EXPECT_EQ(Active("/Player/Shoes/S" + std::to_string(i) + side), i == 3) << i << side;
    // Shoe 3 is still on here, so an index outside the list must take off the earlier choice, not
    // merely skip putting one on.
    Level().ActivateSelectedShoe(7);
    for (int i = 0; i < kShoes; ++i) EXPECT_FALSE(Active("/Player/Shoes/S" + std::to_string(i) + "R")) << i;
}

TEST_F(LevelMangerScene, CompletionShowsLoadingForSixRealSecondsThenPaysAndUnlocks) {
    struct Row { int level, stored, unlocked; bool nextButton; };
    // Level 9 unlocks 10 but offers no next button; level 2 with 6 already stored keeps 6, so
    // replaying an early level never lowers progress; level 1 with nothing stored unlocks 2.
    for (Row row : {Row{9, 0, 10, false}, Row{2, 6, 6, true}, Row{1, 0, 2, true}}) {
        // Drops the coins paid in the previous row, so the total checked below is exactly one
        // reward.
        PlayerPrefs::DeleteAll();
        if (row.stored) PlayerPrefs::SetInt("UnlockedLevelNumber", row.stored);
        Play(row.level);
        Time::SetTimeScale(0.00001f);  // real time: a pause does not hold the completion back
        Level().StartCoroutine(Level().LevelComplete());
        EXPECT_TRUE(Active("/Panels/Loading"));
        engine.RunSeconds(5.9);
        EXPECT_FALSE(Active("/Panels/Complete")) << row.level;
        engine.RunSeconds(0.2);
        EXPECT_FALSE(Active("/Panels/Loading"));
        EXPECT_TRUE(Active("/Panels/Complete"));
        EXPECT_EQ(PlayerPrefs::GetInt("UnlockedLevelNumber"), row.unlocked) << row.level;
        EXPECT_EQ(Active("/Panels/Complete/nextbutton"), row.nextButton) << row.level;
        EXPECT_EQ(PlayerPrefs::GetInt("coin"), GameManager::LevelReward(row.level)) << row.level;
        Time::SetTimeScale(1);
    }
}

TEST_F(LevelMangerScene, NextLevelWrapsAfterTheLastAndReloadsTheScene) {
    struct Row { int from, to; };
    for (Row row : {Row{3, 4}, Row{9, 1}}) {
        Play(row.from);
        const int before = loads;
        // Slowed first, so the 1.0 checked below shows that onnext2 itself restores the speed
        // before the next level begins.
        Time::SetTimeScale(0.00001f);
        Level().onnext2();
        engine.Frame();
        EXPECT_EQ(LevelManges::Levelnumber, row.to);
        EXPECT_EQ(loads, before + 1);
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_TRUE(Active("/Levels/Level" + std::to_string(row.to)));
    }
}

TEST_F(LevelMangerScene, MainMenuLoadsAtOnceAtNormalSpeed) {
    Play(2);
    Time::SetTimeScale(0.00001f);
    Level().MainMenu();
    engine.Frame();
    EXPECT_EQ(engine.activeScene().name(), "MainMenu");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The static pointer must not outlive the scene that owned the manager.
    EXPECT_EQ(LevelManger::instance, nullptr);
}

TEST_F(LevelMangerScene, PauseWaitsForTheInterstitialThenCrawlsUntilResume) {
    Play(3);
    LoadAds();
    ads.settings.showSeconds = 2;
    Level().pause();
    engine.RunSeconds(2.9);  // 1 s notice, then the ad is up for 2 s
    EXPECT_EQ(InterstitialsShown(), 1);
    EXPECT_FALSE(Active("/Panels/Pause"));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // That makes 3.3 s in all, past the 3.1 s at which the panel is due. Time slows only together
    // with the panel, since the 0.1 s wait runs on game time.
    engine.RunSeconds(0.4);  // closed, then 0.1 s of game time
    EXPECT_TRUE(Active("/Panels/Pause"));
    EXPECT_EQ(Time::timeScale(), 0.00001f);

    Level().resume();
    EXPECT_FALSE(Active("/Panels/Pause"));
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(LevelMangerScene, RestartReloadsTheSameLevelAfterSixSecondsWithoutAnInterstitial) {
    Play(6);
    // With an ad ready to show, the zero count at the end means Restart did not ask for one.
    LoadAds();
    const int before = loads;
    Time::SetTimeScale(0.00001f);
    Level().Restart();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(Active("/Panels/Loading"));
    engine.RunSeconds(5.9);
    EXPECT_EQ(loads, before);
    engine.RunSeconds(0.2);
    EXPECT_EQ(loads, before + 1);
    EXPECT_EQ(LevelManges::Levelnumber, 6);
    EXPECT_TRUE(Active("/Levels/Level6"));
    EXPECT_EQ(InterstitialsShown(), 0);
}

TEST_F(LevelMangerScene, CompletionPanelExitsShowAnInterstitialThenLoadForSixSeconds) {
    struct Row { void (LevelManger::*exit)(); int level; };
    for (Row row : {Row{&LevelManger::OnNext, 5}, Row{&LevelManger::RestartonComplete, 4}}) {
        Play(4);
        LoadAds();
        ads.settings.showSeconds = 2;
        const int before = loads;
        const int shown = InterstitialsShown();
        (Level().*row.exit)();
        // Notice and ad end at 3 s, and the six seconds of loading end at 9 s. The checks fall at
        // 2.9, 3.1, 8.9 and 9.2 s, on both sides of each moment.
        engine.RunSeconds(2.9);
        EXPECT_EQ(InterstitialsShown(), shown + 1);
        EXPECT_FALSE(Active("/Panels/Loading")) << "the loading panel waits for the ad to close";
        engine.RunSeconds(0.2);
        EXPECT_TRUE(Active("/Panels/Loading"));
        engine.RunSeconds(5.8);
        EXPECT_EQ(loads, before);
        engine.RunSeconds(0.3);
        EXPECT_EQ(loads, before + 1);
        EXPECT_EQ(LevelManges::Levelnumber, row.level);
    }
}

}  // namespace
}  // namespace furrow
