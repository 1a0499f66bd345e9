#include <gtest/gtest.h>

#include <sstream>

#include "Autoplay.h"
#include "app/FurrowProcess.h"
#include "platform/PreferenceStore.h"
#include "scripts/GameManager.h"

namespace furrow {
namespace {

struct LevelCase {
    int level;
    int taskAdvances;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level; }

/// The bot plays one level of the shipped gameplay scene in a fresh data directory.
class ShippedLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(ShippedLevel, AutoplayCompletesItWithItsRewardUnlockAndTaskAdvances) {
    const LevelCase c = GetParam();
    apptest::ScratchDir dir;
    HostOptions options;
    options.dataDir = dir.path();
    options.contentDir = FURROW_CONTENT_DIR;
    std::ostringstream story;
    LevelOutcome outcome;
    {
        GameHost host(options, HostMode::Scenario, ClockKind::Virtual);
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
                             return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
}  // namespace furrow
