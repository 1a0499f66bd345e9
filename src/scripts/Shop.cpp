#include "scripts/Shop.h"

#include <algorithm>
#include <string>

#include "CrossPromotion/Scripts/CPInterstitialAd.h"
#include "FirebaseManager/Scripts/FirebaseManager.h"
#include "mainmenu.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/FieldCodec.h"
#include "platform/PlayerPrefs.h"
#include "platform/Renderer.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"
#include "scripts/Coins.h"
#include "scripts/Look.h"
#include "scripts/NamedChild.h"
#include "scripts/StoredKeys.h"

namespace furrow {

/// What differs between dresses, jewelry and shoes: their fields, keys, texts and events.
struct Shop::Kind {
    const char* word;       // lock keys are word + index
    const char* chosenKey;  // the stored choice
    // The item on preview, which may be locked and may differ from the stored choice until Confirm
    // writes it.
    std::int32_t Shop::*current;
    std::vector<std::int32_t> Shop::*prices;
    Handle<Text> Shop::*label;
    Handle<GameObject> Shop::*buy;
    // One button per item, in the same order as the prices, since one index serves both.
    std::vector<Handle<GameObject>> Shop::*buttons;
    void (Shop::*update)(int);
    const char* unlockedText;
    const char* notEnough;
    // Sent once as it stands and once with the item index appended.
    const char* event;

    // Only declared here, because Kind is still an incomplete type inside its own body; the
    // definitions follow the struct.
    static const Kind skin, jewelry, shoe;
};

const Shop::Kind Shop::Kind::skin{StoredKeys::kDressOwnership, StoredKeys::kWornDress, &Shop::CurrentSkin,
                                  &Shop::SkinPrice, &Shop::PriceTextskin, &Shop::PriceBtnskin, &Shop::dressbutton,
                                  &Shop::UpdateSkin, "Skin Unlocked", "Not enough coins to purchase this skin.",
                                  "purchase_dress"};
const Shop::Kind Shop::Kind::jewelry{StoredKeys::kJewelryOwnership, StoredKeys::kWornJewelry, &Shop::CurrentJewelry,
                                     &Shop::JewelryPrice, &Shop::PriceTextjewelry, &Shop::PriceBtnjewelry,
                                     &Shop::jewellerybutton, &Shop::UpdateJewelry, "Jewelry Unlocked",
                                     "Not enough coins to purchase this jewelry.", "purchase_jewellery"};
const Shop::Kind Shop::Kind::shoe{StoredKeys::kShoeOwnership, StoredKeys::kWornShoes, &Shop::CurrentShoe,
                                  &Shop::ShoePrice, &Shop::PriceTextshoe, &Shop::PriceBtnshoe, &Shop::Shoesbutton,
                                  &Shop::UpdateShoes, "Shoe Unlocked", "Not enough coins to purchase this shoe.",
                                  "purchase_shoe"};

namespace {

std::string OwnershipKey(const char* word, int index) { return word + std::to_string(index); }

bool Unlocked(const char* word, int index) {
    return PlayerPrefs::GetString(OwnershipKey(word, index), StoredKeys::kLocked) == StoredKeys::kUnlocked;
}

GameObject& Glow(GameObject& button) { return NamedChild(button, "ButtonGlow"); }

// Negative values are rejected before the cast to an unsigned type, and with an empty list every
// index fails.
bool InRange(int i, std::size_t count) { return i >= 0 && static_cast<std::size_t>(i) < count; }

}  // namespace

void Shop::Start() {
    isShowAd = false;
    if (!FemalePlayer) Debug::LogError("FemalePlayer is not assigned!");
    if (!AnotherObject) Debug::LogError("AnotherObject is not assigned!");
    if (JewelryObjects.empty()) Debug::LogError("JewelryObjects array is empty or null!");
    if (shoes.empty()) Debug::LogError("Shoes array is empty or null!");
    if (!PriceTextjewelry || !PriceTextskin || !PriceTextshoe) Debug::LogError("UI price text references are not assigned!");

    // Item 0 is owned before the first labels are written, so a first start never offers it for 0.
    for (const Kind* kind : {&Kind::skin, &Kind::jewelry, &Kind::shoe})
        PlayerPrefs::SetString(OwnershipKey(kind->word, 0), StoredKeys::kUnlocked);
    CurrentSkin = ShownSkin(PlayerPrefs::GetInt(StoredKeys::kWornDress, 0));
    CurrentJewelry = PlayerPrefs::GetInt(StoredKeys::kWornJewelry, 0);
    CurrentShoe = PlayerPrefs::GetInt(StoredKeys::kWornShoes, 0);
    // Each step stands alone: a bad list for one kind must not leave the others unshown.
    Engine& engine = this->engine();
    engine.Guard(*this, "skin preview", [this] { UpdateSkin(CurrentSkin); });
    engine.Guard(*this, "jewelry preview", [this] { UpdateJewelry(CurrentJewelry); });
    engine.Guard(*this, "shoe preview", [this] { UpdateShoes(CurrentShoe); });
    engine.Guard(*this, "price labels", [this] { UpdateUI(CurrentSkin, CurrentJewelry, CurrentShoe); });
    engine.Guard(*this, "badges", [this] { ShowBadges(); });

    ShowTab(0);
}

// Even with empty texture lists the shop keeps an index to select: dress 0.
int Shop::ShownSkin(int i) const { return std::max(0, Look::DressToWear(FemalePlayerTextures, AnotherObjectTextures, i)); }

// Both lists empty: the model keeps the textures it has.
void Shop::UpdateSkin(int i) {
    Look::PutOnDress({FemalePlayer, "FemalePlayer"}, {AnotherObject, "AnotherObject"}, FemalePlayerTextures,
                     AnotherObjectTextures, i);
}

void Shop::UpdateJewelry(int i) { Look::PreviewJewelry(JewelryObjects, "JewelryObjects", i); }

void Shop::UpdateShoes(int i) { Look::WearShoes(shoes, i); }

// Rewrites all three labels, each from its own index. Ownership is tested before the price: with
// prices 0 and 200, a locked item 1 reads "Buy: 200", an owned one reads the unlocked text, and a
// locked index 5 gives an empty label.
void Shop::UpdateUI(int skinIndex, int jewelryIndex, int shoeIndex) {
    for (const auto& [kind, index] : {std::pair{&Kind::skin, skinIndex}, {&Kind::jewelry, jewelryIndex}, {&Kind::shoe, shoeIndex}}) {
        const std::vector<std::int32_t>& prices = this->*kind->prices;
        // An item without a price (a stored index the lists lack) shows no price at all.
        std::string label = Unlocked(kind->word, index) ? kind->unlockedText
                            : InRange(index, prices.size()) ? "Buy: " + std::to_string(prices[static_cast<std::size_t>(index)])
                                                            : "";
        Need(kind->label).text = std::move(label);
    }
}

// The scene stores one look of the badges; a purchase of an earlier visit must show on this one.
void Shop::ShowBadges() {
    for (const Kind* kind : {&Kind::skin, &Kind::jewelry, &Kind::shoe})
        for (std::size_t k = 0; k < (this->*kind->buttons).size(); ++k) ShowBadge(*kind, static_cast<int>(k));
}

void Shop::ShowBadge(const Kind& kind, int index) {
    const bool owned = Unlocked(kind.word, index);
    Transform& button = NeedAt(kind.buttons, index).transform();
    button.GetChild(2).gameObject().SetActive(!owned);
    button.GetChild(3).gameObject().SetActive(owned);
}

void Shop::Select(const Kind& kind, int i) {
    // Stored first, because the UpdateUI call below reads the current indices. The member access
    // binds tighter than the pointer-to-member operator, so no parentheses are needed here, while
    // the call through the update pointer does need them.
    this->*kind.current = i;
    (this->*kind.update)(i);
    UpdateUI(CurrentSkin, CurrentJewelry, CurrentShoe);
    const bool owned = Unlocked(kind.word, i);
    // Exactly one of the two buttons is visible after a selection: buy for a locked item, select
    // for an owned one.
    Need(kind.buy).SetActive(!owned);
    Need(&Shop::SelectBtn).SetActive(owned);
    const std::vector<Handle<GameObject>>& buttons = this->*kind.buttons;
    // All glows go off before the chosen one goes on, so no record of the previous button is
    // needed.
    for (std::size_t k = 0; k < buttons.size(); ++k) Glow(NeedAt(kind.buttons, static_cast<long long>(k))).SetActive(false);
    Glow(NeedAt(kind.buttons, i)).SetActive(true);
}

// Skins pass through the fallback first, so the stored index, the label and the glowing button all
// follow the item actually shown.
void Shop::SelectSkin(int skinIndex) { Select(Kind::skin, ShownSkin(skinIndex)); }
void Shop::SelectJewelry(int jewelryIndex) { Select(Kind::jewelry, jewelryIndex); }
void Shop::SelectShoe(int shoeIndex) { Select(Kind::shoe, shoeIndex); }

void Shop::Buy(const Kind& kind) {
    const int index = this->*kind.current;
    const std::vector<std::int32_t>& prices = this->*kind.prices;
    if (!InRange(index, prices.size())) return;  // nothing on sale under that index
    const int price = prices[static_cast<std::size_t>(index)];
    if (!Coins::Spend(price)) {
        Debug::Log(kind.notEnough);
        Need(&Shop::enoughpupop).SetActive(true);
        return;
    }
    PlayerPrefs::SetString(OwnershipKey(kind.word, index), StoredKeys::kUnlocked);
    // The coins and what they bought in one commit at once, as a level's purchases are: a kill
    // before the periodic save would otherwise lose the item bought.
    PlayerPrefs::Save();
    Need(kind.label).text = "0";
    Need(mainmenu::Current(), &mainmenu::cash).text = std::to_string(Coins::Balance());
    Need(kind.buy).SetActive(false);
    Need(&Shop::SelectBtn).SetActive(true);
    ShowBadge(kind, index);
    FirebaseManager* analytics = FirebaseManager::Instance();
    analytics->CustomEvent(kind.event);
    analytics->CustomEvent(std::string(kind.event) + "_" + std::to_string(index));
}

void Shop::BuySkin() { Buy(Kind::skin); }
void Shop::BuyJewelry() { Buy(Kind::jewelry); }
void Shop::BuyShoe() { Buy(Kind::shoe); }

// Stores the choice only for an owned item, so confirming a locked preview keeps the earlier one.
// The ad is attempted in both cases.
void Shop::Confirm(const Kind& kind) {
    const int index = this->*kind.current;
    if (Unlocked(kind.word, index)) PlayerPrefs::SetInt(kind.chosenKey, index);
    ShowCPAdOnNext();
}

void Shop::SelectedSkin() {
    Confirm(Kind::skin);
    FirebaseManager::Instance()->ShowScreen("character_Customization", "level_selection", 3);
}
void Shop::SelectedJewelry() { Confirm(Kind::jewelry); }
void Shop::SelectedShoe() { Confirm(Kind::shoe); }

// Shows at most one ad after each Start, which clears the flag. When no ad is available the flag
// stays clear, so a later confirmation can try again.
void Shop::ShowCPAdOnNext() {
    CPInterstitialAd& popUp = Need(&Shop::CPPopUpAd);
    if (!popUp.CanShowAd() || isShowAd) return;
    isShowAd = true;
    popUp.ShowAd();
}

// Takes an index from 0 that must fit both the tab buttons and the panels; everything is switched
// off before the chosen pair comes on.
void Shop::ShowTab(int index) {
    for (std::size_t k = 0; k < TopButtons.size(); ++k) Glow(NeedAt(&Shop::TopButtons, static_cast<long long>(k))).SetActive(false);
    for (std::size_t k = 0; k < ItemsPanels.size(); ++k) NeedAt(&Shop::ItemsPanels, static_cast<long long>(k)).SetActive(false);
    Glow(NeedAt(&Shop::TopButtons, index)).SetActive(true);
    NeedAt(&Shop::ItemsPanels, index).SetActive(true);
}

// The buttons count from 1, so button 1 opens tab 0.
void Shop::OnClickTopButtons(int CurrentItem) { ShowTab(CurrentItem - 1); }

// Ties string names to the fields and operations; renaming a member leaves its string untouched.
// The length rules mirror how the code indexes: selecting dress 3 uses entry 3 of both texture
// lists, the prices and the buttons, so these lists have to grow together.
void Shop::Register(TypeRegistry& registry) {
    // Describes the child positions that Buy switches; a change there has to be repeated here.
    static constexpr const char* kBadges = "the lock badge at 2, the owned badge at 3";
    registry.Add<Shop>("Shop")
        .Field("FemalePlayer", &Shop::FemalePlayer).With<Renderer>()
        .Field("AnotherObject", &Shop::AnotherObject).With<Renderer>()
        .Field("JewelryObjects", &Shop::JewelryObjects)
        .Field("FemalePlayerTextures", &Shop::FemalePlayerTextures)
        .Field("AnotherObjectTextures", &Shop::AnotherObjectTextures).SameLengthAs("FemalePlayerTextures")
        .Field("SkinPrice", &Shop::SkinPrice).SameLengthAs("FemalePlayerTextures")
        .Field("JewelryPrice", &Shop::JewelryPrice).SameLengthAs("JewelryObjects")
        .Field("ShoePrice", &Shop::ShoePrice).SameLengthAs("shoes")
        .Field("PriceTextjewelry", &Shop::PriceTextjewelry)
        .Field("PriceTextskin", &Shop::PriceTextskin)
        .Field("PriceTextshoe", &Shop::PriceTextshoe)
        .Field("PriceBtnjewelry", &Shop::PriceBtnjewelry)
        .Field("PriceBtnskin", &Shop::PriceBtnskin)
        .Field("PriceBtnshoe", &Shop::PriceBtnshoe)
        .Field("SelectBtn", &Shop::SelectBtn)
        .Field("enoughpupop", &Shop::enoughpupop)
        .Field("shoes", &Shop::shoes)
        .Field("CurrentSkin", &Shop::CurrentSkin)
        .Field("CurrentJewelry", &Shop::CurrentJewelry)
        .Field("CurrentShoe", &Shop::CurrentShoe)
        .Field("TopButtons", &Shop::TopButtons).ChildNamed("ButtonGlow")
        .Field("ItemsPanels", &Shop::ItemsPanels).SameLengthAs("TopButtons")
        .Field("dressbutton", &Shop::dressbutton).SameLengthAs("FemalePlayerTextures").Children(4, kBadges).ChildNamed("ButtonGlow")
        .Field("jewellerybutton", &Shop::jewellerybutton).SameLengthAs("JewelryObjects").Children(4, kBadges).ChildNamed("ButtonGlow")
        .Field("Shoesbutton", &Shop::Shoesbutton).SameLengthAs("shoes").Children(4, kBadges).ChildNamed("ButtonGlow")
        .Field("CPPopUpAd", &Shop::CPPopUpAd)
        .Field("isShowAd", &Shop::isShowAd)
        .Op("SelectSkin", &Shop::SelectSkin)
        .Op("SelectJewelry", &Shop::SelectJewelry)
        .Op("SelectShoe", &Shop::SelectShoe)
        .Op("BuySkin", &Shop::BuySkin)
        .Op("BuyJewelry", &Shop::BuyJewelry)
        .Op("BuyShoe", &Shop::BuyShoe)
        .Op("SelectedSkin", &Shop::SelectedSkin)
        .Op("SelectedJewelry", &Shop::SelectedJewelry)
        .Op("SelectedShoe", &Shop::SelectedShoe)
        .Op("ShowCPAdOnNext", &Shop::ShowCPAdOnNext)
        .Op("OnClickTopButtons", &Shop::OnClickTopButtons);
}

}  // namespace furrow
