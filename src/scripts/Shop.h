#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "scripts/ShopShoes.h"

namespace furrow {

class CPInterstitialAd;
class Text;
class TypeRegistry;
struct Texture2D;

/// The character customisation screen: previews dresses, jewelry and shoes on a model of the
/// farmer, buys locked items with coins and stores the confirmed choices for the levels.
class Shop : public Component {
public:
    using Shoes = ShopShoes;

    Handle<GameObject> FemalePlayer;
    Handle<GameObject> AnotherObject;
    std::vector<Handle<GameObject>> JewelryObjects;
    std::vector<Texture2D*> FemalePlayerTextures;
    std::vector<Texture2D*> AnotherObjectTextures;
    std::vector<std::int32_t> SkinPrice;
    std::vector<std::int32_t> JewelryPrice;
    std::vector<std::int32_t> ShoePrice;
    Handle<Text> PriceTextjewelry;
    Handle<Text> PriceTextskin;
    Handle<Text> PriceTextshoe;
    Handle<GameObject> PriceBtnjewelry;
    Handle<GameObject> PriceBtnskin;
    Handle<GameObject> PriceBtnshoe;
    Handle<GameObject> SelectBtn;
    Handle<GameObject> enoughpupop;
    std::vector<Shoes> shoes;

private:
    std::int32_t CurrentSkin = 0;
    std::int32_t CurrentJewelry = 0;
    std::int32_t CurrentShoe = 0;

public:
    std::vector<Handle<GameObject>> TopButtons;
    std::vector<Handle<GameObject>> ItemsPanels;
    std::vector<Handle<GameObject>> dressbutton;
    std::vector<Handle<GameObject>> jewellerybutton;
    std::vector<Handle<GameObject>> Shoesbutton;
    Handle<CPInterstitialAd> CPPopUpAd;
    bool isShowAd = false;

    void SelectSkin(int skinIndex);
    void SelectJewelry(int jewelryIndex);
    void SelectShoe(int shoeIndex);
    void BuySkin();
    void BuyJewelry();
    void BuyShoe();
    void SelectedSkin();
    void SelectedJewelry();
    void SelectedShoe();
    /// The house-ad pop-up, at most once per start of the shop.
    void ShowCPAdOnNext();
    /// Shows tab CurrentItem, counted from 1, and its item panel.
    void OnClickTopButtons(int CurrentItem);

    void Start() override;

    static void Register(TypeRegistry& registry);

    struct Kind;

private:
    void UpdateSkin(int i);
    void UpdateJewelry(int i);
    void UpdateShoes(int i);
    void UpdateUI(int skinIndex, int jewelryIndex, int shoeIndex);
    /// Every item button's lock badge (child 2) or owned badge (child 3), as the store says.
    void ShowBadges();
    void ShowBadge(const Kind& kind, int index);
    /// A dress index both texture lists have, else the warning and dress 0.
    int ShownSkin(int i) const;
    void Select(const Kind& kind, int i);
    void Buy(const Kind& kind);
    void Confirm(const Kind& kind);
    void ShowTab(int index);
};

}  // namespace furrow
