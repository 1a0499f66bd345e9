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

}  // namespace
}  // namespace furrow::test
