#include <gtest/gtest.h>

#include <sstream>

#include "Autoplay.h"
#include "platform/PreferenceStore.h"
#include "scripts/GameManager.h"
#include "support/ScratchDir.h"
#include "support/ShippedContent.h"

namespace furrow {
namespace {

struct LevelCase {
    int level;
    int taskAdvances;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LevelCase. Failures then name the level.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level; }

/// The bot plays one level of the shipped gameplay scene in a fresh data directory.
class ShippedLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(ShippedLevel, AutoplayCompletesItWithItsRewardUnlockAndTaskAdvances) {
    const LevelCase c = GetParam();
    test::ScratchDir dir;
    HostOptions options = ShippedContent();
    options.dataDir = dir.path();
    std::ostringstream story;
    LevelOutcome outcome;
    {
        GameHost host(options, HostMode::Scenario);
        outcome = Autoplay(host, story).Play(c.level);
    }
    ASSERT_TRUE(outcome.completed) << ClosingLine(outcome) << "\n" << story.str();
    EXPECT_EQ(outcome.reward, GameManager::LevelReward(c.level));
    EXPECT_EQ(outcome.taskAdvances, c.taskAdvances);
    EXPECT_NE(story.str().find("Level " + std::to_string(c.level) + " completed"), std::string::npos);
    PreferenceStore stored(dir.path());
    EXPECT_EQ(stored.GetInt("UnlockedLevelNumber"), c.level + 1);
}

INSTANTIATE_TEST_SUITE_P(Autoplay, ShippedLevel,
                         ::testing::Values(LevelCase{1, 5}, LevelCase{2, 2}, LevelCase{3, 4}, LevelCase{4, 8},
                                           LevelCase{5, 6}, LevelCase{6, 8}, LevelCase{7, 6}, LevelCase{8, 8},
                                           LevelCase{9, 7}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // the name has no space.
                             return "Level" + std::to_string(info.param.level);
                         });

// Without --level the bot reaches each level as a player does, through the menus from the consent
// scene, and goes home from each completion to the next.
TEST(AutoplayThroughMenus, ReachesEachLevelFromTheConsentSceneAndGoesHomeInBetween) {
    test::ScratchDir dir;
    HostOptions options = ShippedContent();
    options.dataDir = dir.path();
    std::ostringstream story;
    {
        GameHost host(options, HostMode::Scenario);
        Autoplay bot(host, story);
        for (int level : {1, 2}) {
            LevelOutcome outcome = bot.PlayThroughMenus(level);
            ASSERT_TRUE(outcome.completed) << ClosingLine(outcome) << "\n" << story.str();
        }
    }
    const std::string told = story.str();
    for (const char* step : {"pressed AcceptButton", "pressed SubmitButton", "pressed PlayButton",
                             "pressed SelectButton", "pressed Level1", "pressed HomeButton", "pressed Level2"})
        EXPECT_NE(told.find(std::string("menu: ") + step), std::string::npos) << step << "\n" << told;
    EXPECT_LT(told.find("menu: pressed Level1"), told.find("Level 1 completed"));
    PreferenceStore stored(dir.path());
    EXPECT_EQ(stored.GetInt("UnlockedLevelNumber"), 3);
    EXPECT_EQ(stored.GetInt("CreateProfile"), 1);
}

}  // namespace
}  // namespace furrow
