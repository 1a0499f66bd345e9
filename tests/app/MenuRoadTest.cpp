#include "MenuRoad.h"

#include <sstream>

#include <gtest/gtest.h>

#include "GameHost.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"
#include "scripts/LevelManger.h"
#include "scripts/LevelManges.h"
#include "support/ShippedContent.h"

namespace furrow {
namespace {

class MenuRoadTest : public ::testing::Test {
protected:
    GameHost host{ShippedContent(), HostMode::Scenario};
    Engine& engine = host.engine();
    std::ostringstream story;
    MenuRoad road{engine, story};

    void CompleteLevel() {
        // Starts the completion directly, without playing the level, then runs 6 * 60 + 10 = 370
        // frames so that it can finish.
        LevelManger::Current().StartCoroutine(LevelManger::Current().LevelComplete());
        for (int i = 0; i < 6 * 60 + 10; ++i) engine.Frame();
    }
};

TEST_F(MenuRoadTest, WalksFromConsentThroughTheMenusToEachLevelInTurn) {
    ASSERT_TRUE(road.ToLevel(1)) << road.stopped << "\n" << story.str();
    EXPECT_EQ(engine.activeScene().name(), "GamePlay");
    EXPECT_EQ(LevelManges::Levelnumber, 1);
    EXPECT_EQ(PlayerPrefs::GetString("IsPrivacyAccepted"), "Yes");
    EXPECT_EQ(PlayerPrefs::GetInt("CreateProfile"), 1) << "a first run makes the profile";
    EXPECT_NE(story.str().find("pressed SubmitButton"), std::string::npos);

    CompleteLevel();
    // The story is emptied so that the searches below see the second trip only; the first one did
    // press SubmitButton.
    story.str("");
    ASSERT_TRUE(road.ToLevel(2)) << road.stopped << "\n" << story.str();
    EXPECT_EQ(LevelManges::Levelnumber, 2);
    EXPECT_NE(story.str().find("pressed HomeButton"), std::string::npos) << "home from the completion panel";
    EXPECT_EQ(story.str().find("pressed SubmitButton"), std::string::npos) << "the profile is made once";
    EXPECT_NE(story.str().find("pressed CloseButton"), std::string::npos) << "the gift is declined";
}

TEST_F(MenuRoadTest, StopsAtALockedLevel) {
    // Nothing has been completed yet, so level 3 is still closed and the walk ends in the main
    // menu.
    EXPECT_FALSE(road.ToLevel(3));
    EXPECT_EQ(road.stopped, "level 3 is locked");
    EXPECT_EQ(engine.activeScene().name(), "MainMenu");
}

}  // namespace
}  // namespace furrow
