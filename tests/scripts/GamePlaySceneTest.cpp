/*
 * Plays the shipped scenes as a player would, by pressing buttons and then checking objects, texts
 * and stored values. Each test stores its preferences, opens a level with Play and lets the engine
 * run long enough for the delayed panels to appear. Unlike the tests on the scene built in code,
 * these also fail when a button, a path or a reference in the scene files is wrong.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "AdsManager/Scripts/AdsManager.h"
#include "ShippedSceneFixture.h"
#include "platform/AnalyticsService.h"
#include "platform/Application.h"
#include "platform/Assets.h"
#include "platform/Button.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/PlayerPrefs.h"
#include "platform/Renderer.h"
#include "platform/Services.h"
#include "platform/SceneLoader.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"
#include "scripts/GameManager.h"
#include "scripts/GameTypes.h"
#include "scripts/LevelManger.h"
#include "scripts/LevelManges.h"

namespace furrow {
namespace {

// The shipped gameplay and main menu scenes, played through their buttons.
using GamePlaySceneFile = ShippedSceneFixture;

TEST_F(GamePlaySceneFile, OpensTheChosenLevelWithTheStoredLookAndBalance) {
    PlayerPrefs::SetInt("coin", 750);
    PlayerPrefs::SetInt("CurrentSkin", 2);
    PlayerPrefs::SetInt("CurrentJewelry", 1);
    PlayerPrefs::SetInt("CurrentShoes", 3);
    Play(4);
    // Looks at all nine levels, so a second level left on is noticed too.
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(Shown("Levels/Level" + std::to_string(k)), k == 4) << k;
    EXPECT_EQ(Obj("Player").transform().position(), Obj("StartPoints/Start4").transform().position());
    // One stored skin number, 2, selects both the dress and the scarf texture.
    EXPECT_EQ(Obj("Player/saari").GetComponent<Renderer>()->material.mainTexture->name, "saari_2");
    EXPECT_EQ(Obj("Player/hijab").GetComponent<Renderer>()->material.mainTexture->name, "hijab_2");
    EXPECT_TRUE(Shown("Player/Jewelry/Jewelry1"));
    EXPECT_TRUE(Shown("Player/Shoes/Shoe3Left"));
    EXPECT_FALSE(Shown("Player/Shoes/Shoe0Left"));
    EXPECT_EQ(Obj("canves/Coin").GetComponent<Text>()->text, "750");
    EXPECT_FALSE(Debug::CaptureContains("[scene]"));
}

TEST_F(GamePlaySceneFile, ButtonsPauseCompleteAndLeaveForTheMainMenu) {
    Play(2);
    ASSERT_TRUE(Press("canves/PauseButton"));
    engine.RunSeconds(0.2);
    EXPECT_TRUE(Shown("Panels/PausePanel"));
    // Paused time is almost zero but not quite, and the resume button must bring it back to
    // exactly 1.
    EXPECT_EQ(Time::timeScale(), 0.00001f);
    ASSERT_TRUE(Press("Panels/PausePanel/ResumeButton"));
    EXPECT_EQ(Time::timeScale(), 1.0f);

    LevelManger::instance->StartCoroutine(LevelManger::instance->LevelComplete());
    // The completion panel comes after a delay, which this run outlasts.
    engine.RunSeconds(6.1);
    ASSERT_TRUE(Shown("Panels/CompletePanel"));
    EXPECT_TRUE(Shown("Panels/CompletePanel/nextbutton"));
    EXPECT_EQ(Obj("Panels/CompletePanel/EarnedCoinsText").GetComponent<Text>()->text, "YOu earned 200 cOins!");

    ASSERT_TRUE(Press("Panels/CompletePanel/doublecoin"));  // offline: no video
    EXPECT_TRUE(Shown("Panels/AdNotAvailablePanel"));
    // Still the 200 that level 2 paid: without a video the button shows the notice and adds
    // nothing.
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 200);

    ASSERT_TRUE(Press("Panels/CompletePanel/HomeButton"));
    engine.Frame();
    EXPECT_EQ(engine.activeScene().name(), "MainMenu");
    engine.RunSeconds(2.5);  // the notice outlives the scene it was shown in
    EXPECT_FALSE(Debug::CaptureContains("[engine]"));
}

TEST_F(GamePlaySceneFile, NextButtonGoesOnToTheFollowingLevel) {
    Play(9);
    LevelManger::instance->StartCoroutine(LevelManger::instance->LevelComplete());
    engine.RunSeconds(6.1);
    EXPECT_FALSE(Shown("Panels/CompletePanel/nextbutton")) << "the last level offers no next button";
    Obj("Panels/CompletePanel/next").SetActive(true);  // as after the doubled reward
    ASSERT_TRUE(Press("Panels/CompletePanel/next"));
    engine.RunSeconds(6.1);
    // Level 9 is the last, so the next one wraps round to 1, while the stored unlock number still
    // goes up to 10.
    EXPECT_EQ(LevelManges::Levelnumber, 1);
    EXPECT_TRUE(Shown("Levels/Level1"));
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockedLevelNumber"), 10);
}

}  // namespace
}  // namespace furrow
