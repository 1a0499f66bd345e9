/*
 * Drives the seeder and the water tanker over a field of 185 tiles and checks the painting, the
 * slider and what the end of a pass sets off. Arm() brings an implement on and makes the tiles
 * countable again; Sweep() then touches a range of them, and a tile counts once until the next
 * Arm(). Both implements share game->water, which is 0 for the first full pass and 1 for the
 * second, so the order of the sweeps decides which ending runs.
 */
#include "FieldFixture.h"

namespace furrow::test {
namespace {

using seedertextureTest = FieldFixture;

TEST_F(seedertextureTest, FirstFrameShowsAnEmptySlider) {
    PlayField();
    // A value other than 0, so the empty slider must come from the implement's first frame.
    seedSlider->SetValue(0.4f);
    Arm(*sowing);
    EXPECT_TRUE(seedSlider->gameObject().activeSelf());
    EXPECT_EQ(seedSlider->value(), 0);
}

TEST_F(seedertextureTest, EveryTileTouchedTakesTheImplementsTextureOnce) {
    PlayField();
    Arm(*sowing);
    Sweep(*sowing, 0, 37);
    Sweep(*sowing, 0, 37);  // the same tiles again: no longer countable
    EXPECT_EQ(sowing->Counter(), 37);
    // 37 of 185 tiles is 0.2; had the second sweep counted, it would be 0.4.
    EXPECT_FLOAT_EQ(seedSlider->value(), 37.0f / kTiles);
    for (int i = 0; i < kTiles; ++i) {
        EXPECT_EQ(tiles[i]->GetComponent<Renderer>()->material.mainTexture, i < 37 ? Tex("seeded") : nullptr) << i;
        EXPECT_EQ(Armed(*tiles[i]), i >= 37) << i;
    }
    EXPECT_EQ(TaskIndex(), 0);
    EXPECT_EQ(game->water, 0);
}

// Whichever implement fills the field first, that pass is the seeding; the next is the watering.
TEST_F(seedertextureTest, TheFirstFullPassIsSeedingAndTheSecondWatering) {
    for (const bool tankerFirst : {false, true}) {
        SCOPED_TRACE(tankerFirst ? "tanker first" : "seeder first");
        PlayField();
        // Bound inside the loop, after PlayField() has set up this round's field.
        seedertexture& first = tankerFirst ? *watering : *sowing;
        seedertexture& second = tankerFirst ? *sowing : *watering;
        Slider& firstSlider = *first.garbageSlider;
        Slider& secondSlider = *second.garbageSlider;

        Arm(first);
        Sweep(first);
        EXPECT_EQ(game->water, 1);
        EXPECT_TRUE(CheckpointShown(5));
        EXPECT_EQ(TaskIndex(), 1);
        EXPECT_FALSE(firstSlider.gameObject().activeSelf());
        EXPECT_TRUE(Shown("fieldplough"));
        // The message belongs to the pass, not the implement: it is the seeding text even when the
        // tanker went first.
        EXPECT_EQ(message->text, "seeding is complet deattached seeder machine");
        EXPECT_TRUE(tractorBody->isKinematic);
        EXPECT_FALSE(tractorEngine->engineRunning);
        EXPECT_FALSE(Shown("seedthrowingcutscene"));
        EXPECT_FALSE(first.IsInvoking("offcutscene"));

        // Clears what the first pass left on screen, so the checks below show what the second pass
        // does by itself.
        Press(*game, "offmessage");
        Obj("fieldplough").SetActive(false);
        Arm(second);
        Sweep(second);
        EXPECT_EQ(game->water, 1);
        EXPECT_EQ(TaskIndex(), 1);
        EXPECT_TRUE(secondSlider.gameObject().activeSelf());
        EXPECT_FALSE(Shown("fieldplough"));
        EXPECT_FALSE(Shown("RccCamera"));
        EXPECT_FALSE(Shown("RccCanves"));
        EXPECT_TRUE(Shown("seedthrowingcutscene"));
        EXPECT_EQ(message->text, "water is complet deattached water tanker");
        EXPECT_TRUE(tractorBody->isKinematic);
        EXPECT_FALSE(tractorEngine->engineRunning);
        EXPECT_TRUE(second.IsInvoking("offcutscene"));
        // The texture follows the implement: with the tanker first, the seeder paints last and the
        // field ends up seeded.
        for (GameObject* tile : tiles)
            EXPECT_EQ(tile->GetComponent<Renderer>()->material.mainTexture, Tex(tankerFirst ? "seeded" : "watered"));
        EXPECT_EQ(ErrorLines(), 0);
    }
}

// The watering's end waits 4 s for the cutscene, then the level completes on its own timing.
TEST_F(seedertextureTest, FourSecondsAfterTheWateringTheLevelCompletes) {
    PlayField(1000);
    Arm(*sowing);
    Sweep(*sowing);
    Arm(*watering);
    Sweep(*watering);
    const double end = Time::time();
    RunUntil(end + 3.9);
    EXPECT_FALSE(Shown("Loading"));
    RunUntil(end + 4.05);
    EXPECT_TRUE(Shown("Loading"));
    RunSeconds(6.1);
    EXPECT_FALSE(Shown("Loading"));
    EXPECT_TRUE(Shown("Complete"));
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockedLevelNumber"), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 1300);
    EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(seedertextureTest, ASwitchOtherThanSeedingOrWateringOnlyPaintsAndCounts) {
    PlayField();
    // Neither 0 nor 1, so a full count triggers no ending.
    game->water = 2;
    Arm(*sowing);
    Sweep(*sowing);
    EXPECT_EQ(sowing->Counter(), kTiles);
    EXPECT_EQ(game->water, 2);
    EXPECT_EQ(TaskIndex(), 0);
    EXPECT_TRUE(seedSlider->gameObject().activeSelf());
    EXPECT_EQ(message->text, "");
    EXPECT_FALSE(tractorBody->isKinematic);
    EXPECT_FALSE(sowing->IsInvoking("offcutscene"));
}

TEST_F(seedertextureTest, The185thTileEndsThePassWhateverTheDenominator) {
    PlayField();
    // Only the slider divides by this: 185 / 370 is 0.5. The pass still ends at tile 185, so the
    // 184 tiles of the first sweep leave water at 0.
    sowing->totalcounter = 370;
    Arm(*sowing);
    Sweep(*sowing, 0, kTiles - 1);
    EXPECT_EQ(game->water, 0);
    Sweep(*sowing, kTiles - 1, kTiles);
    EXPECT_EQ(game->water, 1);
    EXPECT_FLOAT_EQ(seedSlider->value(), 0.5f);
}

}  // namespace
}  // namespace furrow::test
