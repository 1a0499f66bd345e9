#include "scripts/Shop.h"

#include <gtest/gtest.h>

#include <string>

#include "CrossPromotion/Scripts/CPInterstitialAd.h"
#include "ShippedSceneFixture.h"
#include "platform/PlayerPrefs.h"
#include "platform/PreferenceStore.h"
#include "platform/Services.h"
#include "platform/Scene.h"

namespace furrow {
namespace {

// The shop's full-screen house ad on the shipped main menu: shown on a confirm while one is
// prepared, and at most once per start of the shop.
class ShopHouseAd : public ShippedSceneFixture {
protected:
    CPInterstitialAd* houseAd = nullptr;

    Shop& OpenShop() {
        EXPECT_TRUE(engine.LoadSceneNow("MainMenu"));
        engine.Frame();
        houseAd = engine.activeScene().Find("/CrossPromotion/Canvas/InterstitialAd")->GetComponent<CPInterstitialAd>();
        GameObject& panel = *engine.activeScene().Find("/MainMenu/Canvas/ShopPanel");
        panel.SetActive(true);
        engine.Frame();
        return *panel.GetComponent<Shop>();
    }
    bool Showing() const { return houseAd->AdHolder->activeSelf(); }
    /// The feed has prepared the next ad (and the last one, if any, was closed).
    void Prepared() {
        houseAd->AdHolder->SetActive(false);
        houseAd->IsAdLoaded = true;
    }
};

TEST_F(ShopHouseAd, ShowsOnTheFirstConfirmWithAnAdPreparedAndOncePerShopStart) {
    Shop& shop = OpenShop();
    ASSERT_EQ(shop.CPPopUpAd.get(), houseAd);
    ASSERT_FALSE(houseAd->CanShowAd()) << "no feed in a test run";
    shop.SelectedSkin();
    EXPECT_FALSE(Showing());
    EXPECT_FALSE(shop.isShowAd) << "a confirm with no ad prepared does not use up the showing";

    Prepared();
    shop.SelectedSkin();
    EXPECT_TRUE(Showing());
    Prepared();
    shop.SelectedJewelry();
    shop.SelectedShoe();
    EXPECT_FALSE(Showing()) << "the confirms after the first show nothing";

    Shop& again = OpenShop();  // the menu scene loads afresh: a new start of the shop
    Prepared();
    again.SelectedShoe();
    EXPECT_TRUE(Showing());
}

// A purchase takes the price from the stored balance only when the balance covers it; a short
// balance or a negative price buys nothing and shows the not-enough notice.
struct Purchase {
    int balance;
    int price;
    bool bought;
};

class ShopPurchase : public ShopHouseAd, public ::testing::WithParamInterface<Purchase> {};

TEST_P(ShopPurchase, SpendsOnlyWhatTheBalanceCovers) {
    const Purchase& p = GetParam();
    Shop& shop = OpenShop();
    shop.SkinPrice.at(1) = p.price;
    PlayerPrefs::SetInt("coin", p.balance);
    shop.SelectSkin(1);
    shop.BuySkin();

    EXPECT_EQ(PlayerPrefs::GetInt("coin"), p.bought ? p.balance - p.price : p.balance);
    EXPECT_EQ(PlayerPrefs::GetString("skin1", "Locked"), p.bought ? "Unlocked" : "Locked");
    EXPECT_EQ(shop.enoughpupop->activeSelf(), !p.bought);
    // A purchase is flushed at once, as a level's are, not left to the periodic save.
    if (p.bought) {
        EXPECT_FALSE(engine.services().preferences().HasPendingChanges());
    }
}

INSTANTIATE_TEST_SUITE_P(Balances, ShopPurchase,
                         ::testing::Values(Purchase{1000, 300, true}, Purchase{300, 300, true},
                                           Purchase{299, 300, false}, Purchase{0, 0, true},
                                           Purchase{100, -50, false}, Purchase{-10, 0, false}));

}  // namespace
}  // namespace furrow
