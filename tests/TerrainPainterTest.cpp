/*
 * Checks how a plough is offered, bought and attached, and how passes over the field's tiles are
 * counted and ended. Each test starts from PlayField, then works through three helpers: Touch
 * brings an object into contact with the marker or a zone, Press calls a button's method, and
 * Sweep runs an implement over tiles. In play the order is marker, panel, button, then sweeping;
 * tests concerned only with counting skip the choice and use Arm on the plough. Results are read
 * from what is shown, from the checkpoint and task index, and from PlayerPrefs.
 */
#include "FieldFixture.h"

namespace furrow::test {
namespace {

using TerrainTextureChangerTest = FieldFixture;

TEST_F(TerrainTextureChangerTest, FirstFrameEmptiesTheSliderWithoutShowingIt) {
    PlayField();
    // A value other than 0 has to be there first, otherwise the check below would pass without any
    // reset.
    ploughSlider->SetValue(0.7f);
    Arm(*plough);
    EXPECT_EQ(ploughSlider->value(), 0);
    EXPECT_FALSE(ploughSlider->gameObject().activeSelf());
}

TEST_F(TerrainTextureChangerTest, BossMarkerOffersThePloughsOnlyBeforeTheFirstTile) {
    for (const bool ploughedFirst : {false, true}) {
        SCOPED_TRACE(ploughedFirst ? "after a tile" : "at the start");
        PlayField();
        // Checkpoint 8 is lit by hand so that a real switch to checkpoint 1 can be told from a
        // touch that did nothing.
        Obj("Checkpoint8").SetActive(true);
        // The sweep range excludes its end, so 0 to 1 is the first tile alone. One tile is already
        // enough to make the marker pass unnoticed.
        if (ploughedFirst) Sweep(*chooser, 0, 1);
        Touch(*chooser, *boss);
        EXPECT_EQ(boss->activeSelf(), ploughedFirst);
        EXPECT_EQ(panel->activeSelf(), !ploughedFirst);
        EXPECT_EQ(CheckpointShown(1), !ploughedFirst);
        EXPECT_EQ(CheckpointShown(8), ploughedFirst);
        EXPECT_EQ(TaskIndex(), 0);
        EXPECT_EQ(ErrorLines(), 0);
    }
}

TEST_F(TerrainTextureChangerTest, ContactsOtherThanTilesAndTheMarkerChangeNothing) {
    PlayField();
    GameObject& zone = Zone("basket1");
    // The renderer starts off while the collider is on, so a contact wrongly handled as a tile
    // would show up as a change in one of them.
    zone.AddComponent<Renderer>()->SetEnabled(false);
    Touch(*chooser, zone);
    EXPECT_EQ(chooser->counter, 0);
    EXPECT_TRUE(zone.GetComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(zone.GetComponent<Renderer>()->enabled());
}

// "plough1" tells the well which plough to take off: it must follow this play's choice, also when
// an earlier play chose the other one.
TEST_F(TerrainTextureChangerTest, ChoosingAPloughAttachesItAndStoresWhichOne) {
    // Rows two and four store the opposite choice beforehand, so they pass only if the press
    // overwrites it. For example, OnPlough after a stored 0 must leave 1.
    struct Case {
        const char* op;
        int storedBefore;  // -1: no key
        bool first;
        int plough1;
    } cases[] = {
        {"OnPlough", -1, true, 1},
        {"OnPlough", 0, true, 1},
        {"OnPlough2", -1, false, 0},
        {"OnPlough2", 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " after " + std::to_string(c.storedBefore));
        PlayField();
        if (c.storedBefore >= 0) PlayerPrefs::SetInt("plough1", c.storedBefore);
        Touch(*chooser, *boss);
        Press(*chooser, c.op);
        EXPECT_EQ(plough->gameObject().activeSelf(), c.first);
        EXPECT_EQ(plough2->gameObject().activeSelf(), !c.first);
        EXPECT_TRUE(ploughSlider->gameObject().activeSelf());
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_FALSE(chooser->gameObject().activeSelf());
        // The fallback of -1 is neither choice, so a key that was never written fails here and
        // cannot pass for the second plough's 0.
        EXPECT_EQ(PlayerPrefs::GetInt("plough1", -1), c.plough1);
        EXPECT_EQ(ErrorLines(), 0);
    }
}

TEST_F(TerrainTextureChangerTest, TheSecondPloughCosts500AndShortOfItThePanelCloses) {
    // 500 and 499 sit on either side of the price: an exact 500 buys and leaves 0, while 499 is
    // refused and stays whole. With 800 the purchase leaves 300.
    struct Case {
        int coins;
        bool bought;
        int left;
    } cases[] = {{500, true, 0}, {499, false, 499}, {800, true, 300}, {0, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        PlayField(c.coins);
        Touch(*chooser, *boss);
        Press(*chooser, "Buyplough2");
        // The balance is held by the game, in PlayerPrefs and in the label, and all three have to
        // agree after the press.
        EXPECT_EQ(game->TargetCoins(), c.left);
        EXPECT_EQ(PlayerPrefs::GetInt("coin"), c.left);
        EXPECT_EQ(Obj("Coin").GetComponent<Text>()->text, std::to_string(c.left));
        // A purchase removes the buy button but keeps the panel open, so the plough can still be
        // taken. A refusal does the reverse.
        EXPECT_EQ(buybtn->activeSelf(), !c.bought);
        EXPECT_EQ(panel->activeSelf(), c.bought);
        EXPECT_EQ(ErrorLines(), 0);
    }
}

// The full level 6 field work with the bought plough: the reward builds on what the plough left.
TEST_F(TerrainTextureChangerTest, BuyingThePloughWith800AndFinishingTheLevelLeaves600) {
    // 800 less the price of 500 leaves 300, and completing the level adds 300, which gives the 600
    // checked below.
    PlayField(800);
    Touch(*chooser, *boss);
    Press(*chooser, "Buyplough2");
    Press(*chooser, "OnPlough2");
    // The plough became active only in the press above, so a frame runs before it meets any tile.
    engine.Frame();
    EXPECT_EQ(PlayerPrefs::GetInt("plough1", -1), 0);
    Sweep(*plough2);
    // The message at the end of ploughing holds the tractor still, so it is closed before the next
    // implement is armed.
    Press(*game, "offmessage");
    Arm(*sowing);
    Sweep(*sowing);
    Press(*game, "offmessage");
    Arm(*watering);
    Sweep(*watering);
    // Completion does not follow at once on the last tile, so time has to run before the panel and
    // the reward are checked.
    RunSeconds(4 + 6.1);
    EXPECT_TRUE(Shown("Complete"));
    EXPECT_EQ(game->TargetCoins(), 600);
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 600);
    EXPECT_EQ(TaskIndex(), 2);
    EXPECT_EQ(ErrorLines(), 0);
}

// Without a plough the level cannot go on, so a closed offer is not the end: the marker comes
// back once the tractor has left it, and meeting it again offers both ploughs again.
TEST_F(TerrainTextureChangerTest, ShortOfCoinsTheMarkerOffersThePloughsAgainOnceLeft) {
    PlayField(499);
    Transform& tractor = chooser->transform();
    // The tractor is placed on the marker and left there, because the marker may return only after
    // the tractor has gone. Five frames on the spot must not bring it back.
    tractor.SetPosition(boss->transform().position());
    Step();
    Press(*chooser, "Buyplough2");
    for (int i = 0; i < 5; ++i) engine.Frame();  // still standing on the marker
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(boss->activeSelf());

    // One frame away from the marker restores it, but the panel stays closed until the two meet
    // again.
    tractor.SetPosition({-5000, 0, 500});
    engine.Frame();
    EXPECT_TRUE(boss->activeSelf());
    EXPECT_FALSE(panel->activeSelf());

    Touch(*chooser, *boss);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(buybtn->activeSelf());
    Press(*chooser, "OnPlough");
    EXPECT_TRUE(plough->gameObject().activeSelf());
    // The first plough costs nothing, so the 499 coins are untouched.
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 499);
    EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(TerrainTextureChangerTest, The185thTileEndsThePloughingPass) {
    PlayField();
    Touch(*chooser, *boss);
    Press(*chooser, "OnPlough");
    engine.Frame();
    // Stops one tile short, at 184 of 185, to show that nothing has ended yet.
    Sweep(*plough, 0, kTiles - 1);
    EXPECT_EQ(plough->counter, kTiles - 1);
    EXPECT_TRUE(ploughSlider->gameObject().activeSelf());
    EXPECT_FALSE(CheckpointShown(2));
    EXPECT_EQ(TaskIndex(), 0);

    Sweep(*plough, kTiles - 1, kTiles);
    // A worked tile is visible and no longer armed, so meeting it again does not count until
    // something arms the field anew.
    for (GameObject* tile : tiles) {
        EXPECT_FALSE(Hidden(*tile)) << tile->name;
        EXPECT_FALSE(Armed(*tile)) << tile->name;
    }
    EXPECT_FALSE(ploughSlider->gameObject().activeSelf());
    // The bar is hidden but keeps its full value; finishing a pass does not empty it.
    EXPECT_FLOAT_EQ(ploughSlider->value(), 1);
    EXPECT_TRUE(CheckpointShown(2));
    EXPECT_EQ(TaskIndex(), 1);
    EXPECT_TRUE(Shown("fieldplough"));
    // The text is compared character by character, capitals included, so it has to change together
    // with the game's own.
    EXPECT_EQ(message->text, "PlOugh is complet deattached tO the plOugh");
    EXPECT_TRUE(tractorBody->isKinematic);
    EXPECT_FALSE(tractorEngine->engineRunning);
    EXPECT_EQ(ErrorLines(), 0);

    // Closing the message releases the tractor.
    Press(*game, "offmessage");
    EXPECT_FALSE(tractorBody->isKinematic);
    EXPECT_TRUE(tractorEngine->engineRunning);
}

// The pass ends on the tile count alone; the denominator only scales the bar.
TEST_F(TerrainTextureChangerTest, TheCountNotTheDenominatorEndsThePass) {
    // The bar shows 185 divided by totalcounter, held between 0 and 1: 185/370 gives 0.5, 185/100
    // is cut to 1 and 185/-185 is raised to 0. A denominator of 0 has to read as a full bar.
    struct Case {
        int totalcounter;
        float shown;
    } cases[] = {{185, 1.0f}, {370, 0.5f}, {100, 1.0f}, {0, 1.0f}, {-185, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.totalcounter);
        PlayField();
        plough->totalcounter = c.totalcounter;
        Arm(*plough);
        Sweep(*plough);
        EXPECT_TRUE(CheckpointShown(2));
        EXPECT_EQ(TaskIndex(), 1);
        EXPECT_FLOAT_EQ(ploughSlider->value(), c.shown);
    }
}

TEST_F(TerrainTextureChangerTest, TilesPastTheFullFieldCountWithoutEndingAgain) {
    PlayField();
    Arm(*plough);
    Sweep(*plough);
    // Overwriting the text exposes a second ending, which would write its message again.
    message->text = "closed";
    Arm(*sowing);  // arms the field again
    Sweep(*plough, 0, 3);
    // The counter goes on to 188 while the task index stays at 1, so the ending belongs to tile
    // 185 itself and not to every count from there on.
    EXPECT_EQ(plough->counter, kTiles + 3);
    EXPECT_EQ(TaskIndex(), 1);
    EXPECT_EQ(message->text, "closed");
}

TEST_F(TerrainTextureChangerTest, ATileWithoutItsRendererIsASceneErrorAndThePassGoesOn) {
    PlayField();
    Arm(*plough);
    GameObject& bare = Zone("Garbage");  // a tile without its renderer
    Touch(*plough, bare);
    EXPECT_EQ(ErrorLines(), 1);
    Sweep(*plough, 0, 1);
    // The bare tile logged its error and was still counted, so it and the first real tile make 2.
    EXPECT_EQ(plough->counter, 2);
    EXPECT_FALSE(Hidden(*tiles[0]));
    EXPECT_FALSE(Armed(*tiles[0]));
}

}  // namespace
}  // namespace furrow::test
