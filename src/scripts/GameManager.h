#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Sequence.h"

namespace furrow {

class PlayerScript;
class Vehiclescript;
class Text;
class TypeRegistry;

/// The gameplay scene's hub: the registry of objects the task scripts switch, the coin balance
/// with its animated counter, the completion reward and the two rewarded-video offers.
class GameManager : public Component {
public:
    static inline GameManager* instance = nullptr;
    /// The live instance; a scene error when there is none.
    static GameManager& Current();

    // Registry, in the designer's order.
    std::vector<Handle<GameObject>> vegetables;
    std::vector<Handle<GameObject>> Knifes;
    Handle<PlayerScript> Player;
    Handle<Vehiclescript> Vehicle;
    Handle<GameObject> canves;
    Handle<GameObject> grassbundle;
    Handle<GameObject> milkcan;
    Handle<GameObject> wheatbundle;
    Handle<GameObject> henfeed;
    Handle<GameObject> feedincage;
    Handle<GameObject> feedinvehicle;
    Handle<GameObject> seedthrowingcutscene;
    Handle<GameObject> Knifespanel;
    Handle<GameObject> enoughpanel;
    Handle<GameObject> successfulyearnpanel;
    Handle<GameObject> adnotavailablepanel;
    Handle<GameObject> Truck;
    Handle<GameObject> Tractor;
    Handle<GameObject> ploughconecter;
    Handle<GameObject> hal;
    Handle<GameObject> hal2;
    Handle<GameObject> halfield;
    Handle<GameObject> hal2field;
    Handle<GameObject> watertanker;
    Handle<GameObject> seeder;
    Handle<GameObject> offseeder;
    Handle<GameObject> Harvest;
    Handle<GameObject> RccCanves;
    Handle<GameObject> RccCamera;
    Handle<GameObject> PlayerCamera;
    Handle<GameObject> eggsbucket;
    Handle<GameObject> marketcage;
    Handle<GameObject> markethens;
    bool isAllCollected = false;
    Handle<Text> Coin;
    Handle<Text> EarnedCoinsText;

private:
    int targetCoins = 0;
    int displayedCoins = 0;

public:
    float animationDuration = 1.0f;
    int water = 0;
    Handle<GameObject> fieldplough;
    Handle<GameObject> rainparticle;
    Handle<Text> Message;

    /// Completion reward by level group; 0 outside 1..9.
    static int LevelReward(int level);
    /// What the rewarded doubling adds on top of the completion reward.
    static int DoubledReward(int level);

    /// The balance of record while the gameplay scene runs.
    int TargetCoins() const { return targetCoins; }
    /// What the counter shows now.
    int DisplayedCoins() const { return displayedCoins; }
    /// How a balance change reaches the coin display: at once, or counted from what it shows now.
    enum class CoinDisplay { AtOnce, Counter };
    /// Adds to the balance, stores it (flushing when asked) and shows it.
    void AddCoins(int amount, bool flush, CoinDisplay display = CoinDisplay::AtOnce);
    /// Spends from the balance when it covers price: stores, shows and returns true.
    /// Otherwise changes nothing and returns false. Farm purchases go through here.
    bool SpendCoins(int price, bool flush, CoinDisplay display = CoinDisplay::AtOnce);

    /// Shows value in the coin display.
    void UpdateCoins(int value);
    /// Reports, pays and shows the completion reward.
    void CompleteLevel();
    void ShowRewardedAdFor2xCoins();
    void OnRewardedCompletedpanel();
    void ShowRewardedAdForgift();
    void OnRewardedCompletedforgift();
    void offpanel();
    /// The 2 s ad-not-available notice; may run on a component that outlives this manager.
    Sequence AdNotAvailable();
    void offmessage();
    /// Counts the display from startValue towards endValue over animationDuration (scaled time),
    /// then shows the balance of record, whatever changed it meanwhile.
    Sequence SmoothCoinCount(int startValue, int endValue);

    // Farm purchases and tool choices.
    /// What the hen cage, the hens and the feed each cost.
    static constexpr int kFarmItemPrice = 500;
    /// Short of the price: warns and opens enoughpanel. Otherwise shows marketcage, pays (stored
    /// and flushed, counter animated) and hides the player's buycage offer.
    void buyhencage();
    /// As buyhencage, for markethens and the buyhens offer.
    void buyhen();
    /// Short of the price: nothing at all. Otherwise pays and hides the player's buyfeed offer.
    void buyfeed();
    /// Stores the vegetable choice, makes the first folder of vegetables[index] pickable and
    /// closes the player's vegselection panel.
    void SelectVeg(int index);
    /// Makes a folder of pick-up items pickable: its box trigger on, its particles playing and
    /// the outlines of its items on. No folder: nothing.
    void ActivateChild(GameObject* folder);
    /// Every outline under vegetables[index] off; an index outside the list warns and opens
    /// enoughpanel instead.
    void DisableOutlines(int index);
    /// Shows knife index (0 to 2; any other value shows none) and closes Knifespanel.
    void Selectknife(int index);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Fields and operations for the scenes.
    static void Register(TypeRegistry& registry);

private:
    void LoadBalance();
    void StoreBalance(bool flush);
    void ShowEarned(int amount);
    /// `item` is a field of this manager and `offer` one of the farmer's.
    template <class Item, class Offer>
    void BuyAtMarket(Item GameManager::*item, Offer PlayerScript::*offer, const char* shortWarning);
    template <class Offer>
    void HideOffer(Offer PlayerScript::*offer);

};

}  // namespace furrow
