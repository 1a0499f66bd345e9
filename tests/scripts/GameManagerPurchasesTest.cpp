/*
 * Checks how buying farm items and choosing vegetables or knives change the stored balance, the
 * scene objects, the log and the coin display. The built-scene tests begin with Open, which stores
 * a balance, loads a level and adds the offers, market items, knives and vegetable folders; they
 * then call GameManager directly. A load replaces the scene, so a loop that calls Open gives every
 * case fresh objects. The last test presses the shipped scene's buttons instead, which also covers
 * the wiring from button to operation.
 */
#include <climits>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GamePlayFixture.h"
#include "ShippedSceneFixture.h"
#include "platform/Button.h"
#include "platform/Collider.h"
#include "platform/Outline.h"
#include "platform/ParticleSystem.h"
#include "platform/SceneLoader.h"
#include "platform/TypeRegistry.h"
#include "scripts/GameTypes.h"
#include "scripts/PlayerScript.h"

namespace furrow {
namespace {

// The task script calls these through a requires-fallback: a drifted signature would quietly turn
// every call into a scene error there.
static_assert(requires(GameManager& m, GameObject& folder, int vegetable) {
    // Only the form of the calls is checked, with a GameObject pointer and an int; nothing runs,
    // and the return types are left open.
    m.ActivateChild(&folder);
    m.DisableOutlines(vegetable);
});

// Matches the level and the whole text exactly, over everything captured since the last
// ClearCapture.
bool Logged(LogLevel level, const std::string& text) {
    for (const LogLine& line : Debug::Captured())
        if (line.level == level && line.text == text) return true;
    return false;
}
int ErrorLines() {
    int n = 0;
    for (const LogLine& line : Debug::Captured()) n += line.level == LogLevel::Error;
    return n;
}
// True from a SetInt until the store is flushed, which is how the tests tell whether a purchase
// saved the balance.
bool Pending() { return PlayerPrefs::Store().HasPendingChanges(); }

// The gameplay fixture plus what the purchases and choices touch: the farmer's offers and choice
// panel (shown, as when the task script offers them), the market items and three knives (hidden),
// and two vegetable kinds. Kind 0 has two folders with a disabled trigger each; folder 0 also has
// idle particles; each folder holds an item with a disabled outline and one without an outline.
// Kind 1 has no folders.
class Purchases : public test::GamePlayFixture {
protected:
    // Points into the current scene, so each Open sets it again through Furnish.
    PlayerScript* player = nullptr;

    // The order matters: the balance must be stored before the first frame reads it, and Furnish
    // needs the GameManager that the load creates.
    void Open(int level, int coins) {
        PlayerPrefs::SetInt("coin", coins);
        Play(level);
        Furnish();
    }

    BoxCollider& Trigger(int folder) { return *Obj(FolderPath(folder)).GetComponent<BoxCollider>(); }
    Outline& ItemOutline(int folder) { return *Obj(FolderPath(folder) + "/Item").GetComponent<Outline>(); }
    // Folder 0 is the only one with a particle system, hence no folder parameter.
    ParticleSystem& Particles() { return *Obj(FolderPath(0)).GetComponent<ParticleSystem>(); }
    static std::string FolderPath(int folder) { return "/Veg0/Folder" + std::to_string(folder); }

private:
    GameObject& Make(const std::string& name, GameObject* parent = nullptr, bool active = true) {
        GameObject& o = engine.activeScene().CreateObject(name, parent ? &parent->transform() : nullptr);
        o.SetActive(active);
        return o;
    }
    // Runs after the first frame, so GameManager gets these fields late and the operations must
    // read them when called. It has to be repeated after every load, because the fixture's own
    // scene contains none of these objects.
    void Furnish() {
        GameManager& game = Game();
        player = Obj("/Player").AddComponent<PlayerScript>();
        game.Player = player;
        GameObject& offers = Make("Offers");
        player->buycage = &Make("buycage", &offers);
        player->buyhens = &Make("buyhens", &offers);
        player->buyfeed = &Make("buyfeed", &offers);
        player->vegselection = &Make("vegselection", &offers);
        game.marketcage = &Make("marketcage", nullptr, false);
        game.markethens = &Make("markethens", nullptr, false);
        game.Knifespanel = &Make("Knifespanel");
        for (int k = 0; k < 3; ++k) game.Knifes.push_back(&Make("Knife" + std::to_string(k), nullptr, false));

        GameObject& kind0 = Make("Veg0");
        for (int f = 0; f < 2; ++f) {
            GameObject& folder = Make("Folder" + std::to_string(f), &kind0);
            auto* box = folder.AddComponent<BoxCollider>();
            box->isTrigger = true;
            box->SetEnabled(false);
            // Stopped here so that a playing system later can only come from the folder being
            // readied.
            if (f == 0) folder.AddComponent<ParticleSystem>()->Stop();
            Make("Item", &folder).AddComponent<Outline>()->SetEnabled(false);
            Make("Plain", &folder);
        }
        // The position in this list is the kind number, so 0 and 1 are valid and 2 is the first
        // index past the end. Veg1 is in the list but has no children.
        game.vegetables = {&kind0, &Make("Veg1")};
        // Cleared last, so that lines logged by the load or the first frame do not disturb tests
        // that count captured lines.
        Debug::ClearCapture();
    }
};

// One row per thing the farmer sells, so that the same test body can drive all three purchases. A
// null item or warning means that the purchase has no such effect, and the tests check for null
// before they use either one.
struct Offer {
    const char* name;
    void (GameManager::*buy)();
    const char* item;     // market object shown on a purchase, or none
    const char* offer;    // the farmer's offer hidden on a purchase
    const char* warning;  // logged when short, with the not-enough-coins panel; none: nothing shown
};
const Offer kCage{"cage", &GameManager::buyhencage, "/marketcage", "/Offers/buycage",
                  "Not enough coins to buy the cage!"};
const Offer kHens{"hens", &GameManager::buyhen, "/markethens", "/Offers/buyhens",
                  "Not enough coins to buy the hen!"};
// The feed puts nothing in the market, and a short balance is refused silently: no panel and no
// log line.
const Offer kFeed{"feed", &GameManager::buyfeed, nullptr, "/Offers/buyfeed", nullptr};

TEST_F(Purchases, EachItemNeedsTheFullPriceOfTargetCoins) {
    struct Case {
        const Offer& offer;
        int coins, left;
    };
    // 500 is the exact price and must be enough, 499 is one short and must change nothing, and
    // 1200 leaves 700, which shows that the price is subtracted and the balance is not simply
    // cleared.
    for (const Case c : {Case{kCage, 500, 0}, Case{kCage, 499, 499}, Case{kCage, 1200, 700}, Case{kHens, 500, 0},
                         Case{kHens, 499, 499}, Case{kFeed, 500, 0}, Case{kFeed, 499, 499}, Case{kFeed, 0, 0}}) {
        SCOPED_TRACE(std::string(c.offer.name) + " with " + std::to_string(c.coins));
        const bool bought = c.coins >= GameManager::kFarmItemPrice;
        Open(8, c.coins);
        // Open has just stored the coins without a flush. Without pending changes here, the later
        // check that a purchase flushes would pass for no reason.
        ASSERT_TRUE(Pending());

        (Game().*c.offer.buy)();
        EXPECT_EQ(Game().TargetCoins(), c.left);
        EXPECT_EQ(PlayerPrefs::GetInt("coin"), c.left);
        EXPECT_EQ(Pending(), !bought) << "a purchase flushes the store";
        // The feed's item is null, and building a path string from a null pointer is undefined.
        if (c.offer.item) {
            EXPECT_EQ(Active(c.offer.item), bought);
        }
        EXPECT_EQ(Active(c.offer.offer), !bought) << "a short balance leaves the offer up";
        const bool panel = !bought && c.offer.warning;
        EXPECT_EQ(Active("/Panels/Enough"), panel);
        if (c.offer.warning) {
            EXPECT_EQ(Logged(LogLevel::Warning, c.offer.warning), !bought);
        }
        EXPECT_EQ(Debug::Captured().size(), panel ? 1u : 0u) << "the warning is the one line";

        // Slightly longer than the one-second counter, so the text has settled on the final
        // balance.
        engine.RunSeconds(1.1);
        EXPECT_EQ(CoinText(), std::to_string(c.left));
        EXPECT_EQ(ErrorLines(), 0);
    }
}

TEST_F(Purchases, EachPurchaseCountsTheDisplayDown) {
    Open(8, 1500);
    struct Step {
        const Offer& offer;
        int from, to;
    };
    // The steps run in one scene without a reset, so each one starts from the balance the previous
    // one left: 1500, 1000, 500, 0.
    for (const Step s : {Step{kCage, 1500, 1000}, Step{kHens, 1000, 500}, Step{kFeed, 500, 0}}) {
        SCOPED_TRACE(s.offer.name);
        (Game().*s.offer.buy)();
        EXPECT_EQ(PlayerPrefs::GetInt("coin"), s.to) << "stored before the counter moves";
        engine.RunSeconds(0.5);
        const int midway = std::stoi(CoinText());
        EXPECT_LT(midway, s.from);
        EXPECT_GT(midway, s.to);
        engine.RunSeconds(0.6);
        EXPECT_EQ(CoinText(), std::to_string(s.to));
        EXPECT_EQ(Game().DisplayedCoins(), s.to);
    }
    EXPECT_EQ(ErrorLines(), 0);
}

// Short for the cage, the gift covers it, and the level reward then adds to what the cage left.
TEST_F(Purchases, GiftAndRewardBuildOnTheBalanceThePurchasesLeave) {
    // Traced: 400 is short of 500, the gift of 200 makes 600, the cage leaves 100, and the level 8
    // reward of 500 makes 600 again.
    Open(8, 400);
    Game().buyhencage();
    ASSERT_TRUE(Active("/Panels/Enough"));
    Game().OnRewardedCompletedforgift();
    EXPECT_FALSE(Active("/Panels/Enough"));

    Game().buyhencage();
    EXPECT_TRUE(Active("/marketcage"));
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 100);
    Game().CompleteLevel();
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 600);
    EXPECT_EQ(Game().TargetCoins(), 600);
    engine.RunSeconds(1.1);
    EXPECT_EQ(CoinText(), "600");
}

TEST_F(Purchases, VegetableChoiceIsStoredReadiesItsFirstFolderAndCloses) {
    struct Case {
        int kind;
        bool firstFolderReady;
    };
    for (const Case c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.kind);
        Open(2, 0);
        // Stores the other kind first (1 for kind 0, 0 for kind 1), so the check below passes only
        // if SelectVeg really writes its choice.
        PlayerPrefs::SetInt("SelectedVegetable", 1 - c.kind);
        Game().SelectVeg(c.kind);
        EXPECT_EQ(PlayerPrefs::GetInt("SelectedVegetable", -1), c.kind);
        EXPECT_FALSE(Active("/Offers/vegselection"));
        EXPECT_EQ(Trigger(0).enabled(), c.firstFolderReady);
        EXPECT_EQ(Particles().isPlaying(), c.firstFolderReady);
        EXPECT_EQ(ItemOutline(0).enabled(), c.firstFolderReady);
        EXPECT_FALSE(Trigger(1).enabled()) << "later folders wait for their turn";
        EXPECT_FALSE(ItemOutline(1).enabled());
        EXPECT_EQ(ErrorLines(), 0);
    }
}

TEST_F(Purchases, ActivateChildReadiesWhatTheFolderHasAndIgnoresNoFolder) {
    Open(2, 0);
    Game().ActivateChild(nullptr);
    Game().ActivateChild(&Obj(FolderPath(1)));  // no particles, one item without an outline
    EXPECT_TRUE(Trigger(1).enabled());
    EXPECT_TRUE(ItemOutline(1).enabled());
    EXPECT_FALSE(Trigger(0).enabled());
    EXPECT_FALSE(ItemOutline(0).enabled());
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty capture.
    EXPECT_TRUE(Debug::Captured().empty()) << Debug::Captured().front().text;
}

TEST_F(Purchases, DisableOutlinesTurnsOffAKindOrReportsAnIndexOutsideTheList) {
    Open(2, 0);
    // Covers both valid kinds, the nearest index on each side of the list, and the integer
    // extremes.
    for (const int index : {-1, 0, 1, 2, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(index);
        const bool valid = index == 0 || index == 1;
        // All three kinds of trace are reset in every pass: index 0 turns the outlines off, an
        // invalid index shows the panel, and the warning text is the same for every invalid index,
        // so an old one would match.
        for (int f = 0; f < 2; ++f) ItemOutline(f).SetEnabled(true);
        Obj("/Panels/Enough").SetActive(false);
        Debug::ClearCapture();

        Game().DisableOutlines(index);
        // Only index 0 changes these outlines. Index 1 is valid but has no folders, and an invalid
        // index must leave kind 0 alone.
        for (int f = 0; f < 2; ++f) EXPECT_EQ(ItemOutline(f).enabled(), index != 0) << "folder " << f;
        EXPECT_EQ(Logged(LogLevel::Info, "All outlines for vegetable " + std::to_string(index) + " have been disabled."),
                  valid);
        EXPECT_EQ(Logged(LogLevel::Warning, "Invalid vegetable index!"), !valid);
        EXPECT_EQ(Active("/Panels/Enough"), !valid);
        EXPECT_EQ(ErrorLines(), 0);
    }
}

TEST_F(Purchases, KnifeChoiceShowsOnlyAKnifeFromZeroToTwoAndAlwaysCloses) {
    Open(3, 0);
    for (const int index : {-1, 0, 1, 2, 3}) {
        SCOPED_TRACE(index);
        for (int k = 0; k < 3; ++k) Obj("/Knife" + std::to_string(k)).SetActive(false);
        Obj("/Knifespanel").SetActive(true);
        Game().Selectknife(index);
        // For -1 and 3 no k equals the index, so all three knives must stay hidden while the panel
        // still closes.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(Active("/Knife" + std::to_string(k)), k == index) << "knife " << k;
        EXPECT_FALSE(Active("/Knifespanel"));
        EXPECT_EQ(ErrorLines(), 0);
    }
}

// The shipped gameplay scene's offers and choice panels, pressed as a player would once the task
// script has shown them.
class PurchasesInTheShippedScene : public ShippedSceneFixture {
protected:
    // Shows the panel or offer, as the task script does, then presses the button.
    bool Offer(const std::string& shown, const std::string& button) {
        Obj(shown).SetActive(true);
        return Press(button);
    }
};

TEST_F(PurchasesInTheShippedScene, OffersAndChoicePanelsCallTheirOperations) {
    // Pays for exactly two items: the cage leaves 500 and the hens leave 0, so the feed is refused
    // and its offer stays up.
    PlayerPrefs::SetInt("coin", 1000);
    Play(8);
    ASSERT_TRUE(Offer("Panels/buycage", "Panels/buycage"));
    EXPECT_TRUE(Shown("Levels/Level8/Market/marketcage"));
    EXPECT_FALSE(Shown("Panels/buycage"));
    ASSERT_TRUE(Offer("Panels/buyhens", "Panels/buyhens"));
    EXPECT_TRUE(Shown("Levels/Level8/Market/markethens"));
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 0);
    ASSERT_TRUE(Offer("Panels/buyfeed", "Panels/buyfeed"));
    EXPECT_TRUE(Shown("Panels/buyfeed")) << "nothing left for the feed";

    // The knives belong to Level3 although level 8 is playing, so these checks concern the knife
    // objects themselves and not what the level displays.
    ASSERT_TRUE(Offer("Panels/KnifesPanel", "Panels/KnifesPanel/Knife2"));
    EXPECT_TRUE(Shown("Levels/Level3/Knifes/Knife2"));
    EXPECT_FALSE(Shown("Levels/Level3/Knifes/Knife0"));
    EXPECT_FALSE(Shown("Panels/KnifesPanel"));

    ASSERT_TRUE(Offer("Panels/VegSelection", "Panels/VegSelection/Vegetable1"));
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedVegetable", -1), 1);
    EXPECT_FALSE(Shown("Panels/VegSelection"));
    for (const LogLine& line : Debug::Captured()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace furrow
