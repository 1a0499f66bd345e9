#include "FieldFixture.h"

namespace furrow::test {
namespace {

using seederTest = FieldFixture;

// Each implement that comes on makes the whole field countable again, so every pass counts the
// same 185 tiles.
TEST_F(seederTest, EnablingTheObjectArmsEveryTileAgain) {
    PlayField();
    Arm(*plough);
    Sweep(*plough);
    for (GameObject* tile : tiles) ASSERT_FALSE(Armed(*tile));
    Arm(*sowing);
    for (GameObject* tile : tiles) EXPECT_TRUE(Armed(*tile)) << tile->name;

    Sweep(*sowing, 0, 10);
    sowing->gameObject().SetActive(false);
    sowing->gameObject().SetActive(true);  // on again: armed again
    for (GameObject* tile : tiles) EXPECT_TRUE(Armed(*tile)) << tile->name;
}

// The full level 6 field work with the bought plough: the reward builds on what the plough left.
TEST_F(seederTest, BuyingThePloughWith800AndFinishingTheLevelLeaves600) {
    PlayField(800);
    Touch(*chooser, *boss);
    Press(*chooser, "Buyplough2");
    Press(*chooser, "OnPlough2");
    engine.Frame();
    EXPECT_EQ(PlayerPrefs::GetInt("plough1", -1), 0);
    Sweep(*plough2);
    Press(*game, "offmessage");
    Arm(*sowing);
    Sweep(*sowing);
    Press(*game, "offmessage");
    Arm(*watering);
    Sweep(*watering);
    RunSeconds(4 + 6.1);
    EXPECT_TRUE(Shown("Complete"));
    EXPECT_EQ(game->TargetCoins(), 600);
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 600);
    EXPECT_EQ(TaskIndex(), 2);
    EXPECT_EQ(ErrorLines(), 0);
}

}  // namespace
}  // namespace furrow::test
