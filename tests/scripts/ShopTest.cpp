#include "scripts/Shop.h"

#include <gtest/gtest.h>

#include "ShippedSceneFixture.h"
#include "scripts/HouseAdPopUp.h"

namespace furrow {
namespace {

// The full-screen house ad as the shop sees it: ready or not, and how often it was shown.
class FakeHouseAd : public Component, public HouseAdPopUp {
public:
    bool ready = true;
    int shown = 0;
    bool CanShowAd() override { return ready; }
    void ShowAd() override { ++shown; }
};

class ShopHouseAd : public ShippedSceneFixture {
protected:
    FakeHouseAd* houseAd = nullptr;

    /// The shipped main menu with a house-ad view on the shop's pop-up, the shop opened.
    Shop& OpenShop() {
        EXPECT_TRUE(engine.LoadSceneNow("MainMenu"));
        engine.Frame();
        GameObject& view = engine.activeScene().CreateObject("HouseAd");
        houseAd = view.AddComponent<FakeHouseAd>();
        GameObject& panel = *engine.activeScene().Find("/MainMenu/Canvas/ShopPanel");
        Shop& shop = *panel.GetComponent<Shop>();
        shop.CPPopUpAd = Handle<GameObject>(view);
        panel.SetActive(true);
        engine.Frame();
        return shop;
    }
};

TEST_F(ShopHouseAd, ShowsOnTheFirstConfirmWithAnAdReadyAndOncePerShopStart) {
    Shop& shop = OpenShop();
    houseAd->ready = false;
    shop.SelectedSkin();
    EXPECT_EQ(houseAd->shown, 0);
    EXPECT_FALSE(shop.isShowAd) << "a confirm with no ad ready does not use up the showing";

    houseAd->ready = true;
    shop.SelectedSkin();
    shop.SelectedJewelry();
    shop.SelectedShoe();
    EXPECT_EQ(houseAd->shown, 1);

    Shop& again = OpenShop();  // the menu scene loads afresh: a new start of the shop
    again.SelectedShoe();
    again.SelectedSkin();
    EXPECT_EQ(houseAd->shown, 1);
}

TEST_F(ShopHouseAd, AnUnsetPopUpOrOneWithoutTheViewShowsNothing) {
    Shop& shop = OpenShop();
    shop.CPPopUpAd = Handle<GameObject>(*engine.activeScene().Find("/MainMenu/Canvas"));
    shop.SelectedSkin();
    shop.CPPopUpAd = {};
    shop.SelectedSkin();
    EXPECT_EQ(houseAd->shown, 0);
    EXPECT_FALSE(shop.isShowAd);
}

}  // namespace
}  // namespace furrow
