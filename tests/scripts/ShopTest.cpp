#include "scripts/Shop.h"

#include <gtest/gtest.h>

#include "CrossPromotion/Scripts/CPInterstitialAd.h"
#include "ShippedSceneFixture.h"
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

}  // namespace
}  // namespace furrow
