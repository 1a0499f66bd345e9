#include "scripts/GameManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "AdsManager/Scripts/AdsManager.h"
#include "FirebaseManager/Scripts/FirebaseManager.h"
#include "Vehiclescript.h"
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/Debug.h"
#include "platform/FieldCodec.h"
#include "platform/FollowCamera.h"
#include "platform/Handle.h"
#include "platform/Mathf.h"
#include "platform/Outline.h"
#include "platform/ParticleSystem.h"
#include "platform/PlayerPrefs.h"
#include "platform/SceneError.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"
#include "platform/VehicleController.h"
#include "scripts/Coins.h"
#include "scripts/LevelManger.h"
#include "scripts/LevelManges.h"
#include "scripts/PlayerScript.h"
#include "scripts/RewardRows.h"
#include "scripts/StoredKeys.h"

namespace furrow {

// Relies on instance, which is set in Awake and cleared in OnDestroy, so callers must run within
// that span.
GameManager& GameManager::Current() { return Ref(instance, "GameManager.instance"); }

namespace {

const char* const kModeName = "offroad";
// Keep equal to the number of Knifes entries that Register asks for; Selectknife shows no knife
// for an index beyond it.
constexpr int kKnifeCount = 3;

// Ties to even, and no undefined conversion at the ends of the int range.
int RoundToIntSaturated(float v) {
    float r = Mathf::Round(v);
    // NaN fails both range tests below and would reach the cast, whose result is then undefined.
    if (std::isnan(r)) return 0;
    // This float is one above INT_MAX, which a float cannot hold exactly, so the test is >=. The
    // lower bound is INT_MIN itself, a valid result, so that test is a strict <.
    if (r >= 2147483648.0f) return INT_MAX;
    if (r < -2147483648.0f) return INT_MIN;
    return static_cast<int>(r);
}

}  // namespace

// Pays in bands of three levels, so level 5 gives 300. A level outside 1 to 9 gives 0, and
// CompleteLevel still stores, shows and logs that 0.
int GameManager::LevelReward(int level) {
    if (level >= 1 && level <= 3) return 200;
    if (level >= 4 && level <= 6) return 300;
    if (level >= 7 && level <= 9) return 500;
    return 0;
}

// Derived from LevelReward so that a changed band changes both; level 8 gives 1000.
int GameManager::DoubledReward(int level) { return 2 * LevelReward(level); }

void GameManager::Awake() {
    // Set early: other components reach the manager from their own first frame.
    instance = this;
    LoadBalance();
}

void GameManager::Start() {
    instance = this;
    AdsManager::Instance()->ShowBanner(0);
    // Loaded a second time, so coins stored by other code between Awake and Start are picked up
    // before the label is first written.
    LoadBalance();
    UpdateCoins(targetCoins);
    FirebaseManager::Instance()->StartLevelWithModeName(kModeName, LevelManges::Levelnumber);
}

void GameManager::OnDestroy() {
    // Another manager may have taken over instance in its own Awake; clearing it without this test
    // would leave Current with nothing to return.
    if (instance == this) instance = nullptr;
}

void GameManager::LoadBalance() {
    if (!PlayerPrefs::HasKey(StoredKeys::kCoin)) PlayerPrefs::SetInt(StoredKeys::kCoin, 0);
    targetCoins = Coins::Balance();
    displayedCoins = targetCoins;
}

void GameManager::StoreBalance(bool flush) {
    PlayerPrefs::SetInt(StoredKeys::kCoin, targetCoins);
    if (flush) PlayerPrefs::Save();
}

void GameManager::ShowEarned(int amount) {
    Need(&GameManager::EarnedCoinsText).text = "YOu earned " + std::to_string(amount) + " cOins!";
}

void GameManager::AddCoins(int amount, bool flush, CoinDisplay display) {
    targetCoins = Coins::SaturatedAdd(targetCoins, amount);
    StoreBalance(flush);
    if (display == CoinDisplay::Counter) {
        StartCoroutine(SmoothCoinCount(displayedCoins, targetCoins));
        return;
    }
    displayedCoins = targetCoins;
    UpdateCoins(displayedCoins);
}

bool GameManager::SpendCoins(int price, bool flush, CoinDisplay display) {
    if (!Coins::Covers(targetCoins, price)) return false;
    AddCoins(-price, flush, display);
    return true;
}

void GameManager::UpdateCoins(int value) { Need(&GameManager::Coin).text = std::to_string(value); }

void GameManager::CompleteLevel() {
    const int level = LevelManges::Levelnumber;
    FirebaseManager::Instance()->CompleteLevelWithModeName(kModeName, level);
    const int reward = LevelReward(level);
    targetCoins = Coins::SaturatedAdd(targetCoins, reward);
    StoreBalance(true);
    ShowEarned(reward);
    StartCoroutine(SmoothCoinCount(displayedCoins, targetCoins));
    Debug::Log("Level " + std::to_string(level) + " completed! Earned: " + std::to_string(reward) +
               " coins. Total Coins: " + std::to_string(targetCoins));
}

void GameManager::ShowRewardedAdFor2xCoins() {
    AdsManager* ads = AdsManager::Instance();
    ads->RewardedAdFor = RewardReason::kDoubleReward;
    ads->ShowRewardedVideoAd();
}

void GameManager::OnRewardedCompletedpanel() {
    Debug::Log("Level ");
    const int doubled = DoubledReward(LevelManges::Levelnumber);
    targetCoins = Coins::SaturatedAdd(targetCoins, doubled);
    // Stored before anything that can hit a scene error, so the coins are never only in memory.
    StoreBalance(true);
    ShowEarned(doubled);
    StartCoroutine(SmoothCoinCount(displayedCoins, targetCoins));
    LevelManger& level = LevelManger::Current();
    Need(level, &LevelManger::next).SetActive(true);
    Need(level, &LevelManger::doublecoin).SetActive(false);
}

void GameManager::ShowRewardedAdForgift() {
    AdsManager* ads = AdsManager::Instance();
    ads->RewardedAdFor = RewardReason::kGameplayGift;
    ads->ShowRewardedVideoAd();
}

void GameManager::OnRewardedCompletedforgift() {
    // The gift shows its total at once; a purchase count still running ends on targetCoins and so
    // includes it.
    AddCoins(200, false);
    Need(&GameManager::successfulyearnpanel).SetActive(true);
    Need(&GameManager::enoughpanel).SetActive(false);
    Invoke("offpanel", 2.0, [this] { offpanel(); });
}

void GameManager::offpanel() { Need(&GameManager::successfulyearnpanel).SetActive(false); }

Sequence GameManager::AdNotAvailable() {
    // The notice runs on the ad service, which outlives scene loads; the panel may go with its scene.
    Handle<GameObject> panel(Need(&GameManager::adnotavailablepanel));
    panel->SetActive(true);
    // Past this wait the code touches only the local handle. The manager may be destroyed by then,
    // so do not read its members here.
    co_await WaitForSeconds(2);
    if (panel) panel->SetActive(false);
}

void GameManager::offmessage() {
    Debug::Log("dfs");
    GameObject& tractor = Need(&GameManager::Tractor);
    // VehicleController drives only with a running engine and a body that is not kinematic; with
    // either condition unmet, its Update holds the speed at 0. Both are therefore set here.
    Ref(tractor.GetComponent<Rigidbody>(), "Tractor's Rigidbody").isKinematic = false;
    Ref(tractor.GetComponent<VehicleController>(), "Tractor's VehicleController").StartEngine();
}

Sequence GameManager::SmoothCoinCount(int startValue, int endValue) {
    // The difference of two ints can exceed the int range, so it is taken in 64 bits before it
    // becomes a float.
    const float span = static_cast<float>(static_cast<long long>(endValue) - startValue);
    float elapsed = 0;
    // A duration of 0 or less skips the loop, and with it the division, and the balance appears at
    // once.
    while (elapsed < animationDuration) {
        elapsed += Time::deltaTime();
        // The last step usually runs past the duration, so t is held at 1. Counting from 100 to
        // 300, a t of 0.25 shows 150.
        const float t = std::clamp(elapsed / animationDuration, 0.0f, 1.0f);
        // A float carries about seven digits, so large balances are approximate during the count;
        // the assignment after the loop restores the exact integer.
        const float value = static_cast<float>(startValue) + span * t;
        displayedCoins = RoundToIntSaturated(value);
        UpdateCoins(displayedCoins);
        co_await NextFrame();
    }
    // Another change may have shown the balance at once meanwhile (the gift); endValue is then stale.
    displayedCoins = targetCoins;
    UpdateCoins(targetCoins);
}

// Takes a pointer to member so that Need can check the Player field first and then the offer
// inside it.
template <class Offer>
void GameManager::HideOffer(Offer PlayerScript::*offer) {
    Need(Need(&GameManager::Player), offer).SetActive(false);
}

// Cage and hens: a short balance leaves the offer up, so the player can take the gift and retry.
template <class Item, class Offer>
void GameManager::BuyAtMarket(Item GameManager::*item, Offer PlayerScript::*offer, const char* shortWarning) {
    if (!Coins::Covers(targetCoins, kFarmItemPrice)) {
        Debug::LogWarning(shortWarning);
        Need(&GameManager::enoughpanel).SetActive(true);
        return;
    }
    Need(item).SetActive(true);
    SpendCoins(kFarmItemPrice, true, CoinDisplay::Counter);
    HideOffer(offer);
}

void GameManager::buyhencage() {
    BuyAtMarket(&GameManager::marketcage, &PlayerScript::buycage, "Not enough coins to buy the cage!");
}

void GameManager::buyhen() {
    BuyAtMarket(&GameManager::markethens, &PlayerScript::buyhens, "Not enough coins to buy the hen!");
}

// The feed is handled by the task scripts; a short balance shows nothing.
void GameManager::buyfeed() {
    // The purchase itself is the test here: SpendCoins returns false without taking anything, and
    // the offer stays up.
    if (!SpendCoins(kFarmItemPrice, true, CoinDisplay::Counter)) return;
    HideOffer(&PlayerScript::buyfeed);
}

void GameManager::SelectVeg(int index) {
    PlayerPrefs::SetInt(StoredKeys::kSelectedVegetable, index);
    Transform& group = NeedAt(&GameManager::vegetables, index).transform();
    if (group.childCount() > 0) ActivateChild(&group.GetChild(0).gameObject());
    Need(Need(&GameManager::Player), &PlayerScript::vegselection).SetActive(false);
}

// Makes one folder of vegetables ready to use. A null folder is ignored and a missing BoxCollider
// is a scene error, while particles and outlines are optional. Outlines are looked up on direct
// children, not deeper.
void GameManager::ActivateChild(GameObject* folder) {
    if (!folder) return;
    Ref(folder->GetComponent<BoxCollider>(), "folder's BoxCollider").SetEnabled(true);
    if (auto* particles = folder->GetComponent<ParticleSystem>()) particles->Play();
    Transform& items = folder->transform();
    for (int i = 0; i < items.childCount(); ++i)
        if (auto* outline = items.GetChild(i).gameObject().GetComponent<Outline>()) outline->SetEnabled(true);
}

void GameManager::DisableOutlines(int index) {
    // The negative test comes before the cast to an unsigned type, and a rejected index never
    // reaches NeedAt.
    if (index < 0 || static_cast<std::size_t>(index) >= vegetables.size()) {
        Debug::LogWarning("Invalid vegetable index!");
        Need(&GameManager::enoughpanel).SetActive(true);
        return;
    }
    Transform& group = NeedAt(&GameManager::vegetables, index).transform();
    // Walks two levels, from group to folder to item, and covers every folder, whereas SelectVeg
    // lights just the first. Outlines on the folders themselves are left as they are.
    for (int f = 0; f < group.childCount(); ++f) {
        Transform& folder = group.GetChild(f);
        for (int i = 0; i < folder.childCount(); ++i)
            if (auto* outline = folder.GetChild(i).gameObject().GetComponent<Outline>()) outline->SetEnabled(false);
    }
    Debug::Log("All outlines for vegetable " + std::to_string(index) + " have been disabled.");
}

void GameManager::Selectknife(int index) {
    // An index outside 0 to 2 activates no knife, but the panel closes either way, so the player
    // is not stuck in it.
    if (index >= 0 && index < kKnifeCount) NeedAt(&GameManager::Knifes, index).SetActive(true);
    Need(&GameManager::Knifespanel).SetActive(false);
}

void GameManager::Register(TypeRegistry& registry) {
    registry.Add<GameManager>("GameManager")
        .Field("vegetables", &GameManager::vegetables)
        .Field("Knifes", &GameManager::Knifes).Entries(3)
        .Field("Player", &GameManager::Player)
        .Field("Vehicle", &GameManager::Vehicle)
        .Field("canves", &GameManager::canves)
        .Field("grassbundle", &GameManager::grassbundle).Children(2, "the two grass bundles")
        .Field("milkcan", &GameManager::milkcan).Children(2, "the two milk cans")
        .Field("wheatbundle", &GameManager::wheatbundle).Children(4, "the four wheat packs")
        .Field("henfeed", &GameManager::henfeed)
        .Field("feedincage", &GameManager::feedincage)
        .Field("feedinvehicle", &GameManager::feedinvehicle)
        .Field("seedthrowingcutscene", &GameManager::seedthrowingcutscene)
        .Field("Knifespanel", &GameManager::Knifespanel)
        .Field("enoughpanel", &GameManager::enoughpanel)
        .Field("successfulyearnpanel", &GameManager::successfulyearnpanel)
        .Field("adnotavailablepanel", &GameManager::adnotavailablepanel)
        .Field("Truck", &GameManager::Truck).With<VehicleController>().Children(19, "the driver at 16, the cargo places 3 to 9, 17 and 18")
        .Field("Tractor", &GameManager::Tractor).With<Rigidbody, VehicleController>().Children(2, "the driver at 1")
        .Field("ploughconecter", &GameManager::ploughconecter)
        .Field("hal", &GameManager::hal).With<Animator>()
        .Field("hal2", &GameManager::hal2).With<Animator>()
        .Field("halfield", &GameManager::halfield)
        .Field("hal2field", &GameManager::hal2field)
        .Field("watertanker", &GameManager::watertanker)
        .Field("seeder", &GameManager::seeder)
        .Field("offseeder", &GameManager::offseeder)
        .Field("Harvest", &GameManager::Harvest).With<VehicleController>()
        .Field("RccCanves", &GameManager::RccCanves)
        .Field("RccCamera", &GameManager::RccCamera).With<FollowCamera>()
        .Field("PlayerCamera", &GameManager::PlayerCamera)
        .Field("eggsbucket", &GameManager::eggsbucket)
        .Field("marketcage", &GameManager::marketcage)
        .Field("markethens", &GameManager::markethens)
        .Field("isAllCollected", &GameManager::isAllCollected)
        .Field("Coin", &GameManager::Coin)
        .Field("EarnedCoinsText", &GameManager::EarnedCoinsText)
        .Field("targetCoins", &GameManager::targetCoins)
        .Field("displayedCoins", &GameManager::displayedCoins)
        .Field("animationDuration", &GameManager::animationDuration)
        .Field("water", &GameManager::water)
        .Field("fieldplough", &GameManager::fieldplough)
        .Field("rainparticle", &GameManager::rainparticle)
        .Field("Message", &GameManager::Message)
        .Op("UpdateCoins", &GameManager::UpdateCoins)
        .Op("CompleteLevel", &GameManager::CompleteLevel)
        .Op("ShowRewardedAdFor2xCoins", &GameManager::ShowRewardedAdFor2xCoins)
        .Op("OnRewardedCompletedpanel", &GameManager::OnRewardedCompletedpanel)
        .Op("ShowRewardedAdForgift", &GameManager::ShowRewardedAdForgift)
        .Op("OnRewardedCompletedforgift", &GameManager::OnRewardedCompletedforgift)
        .Op("offpanel", &GameManager::offpanel)
        .Op("AdNotAvailable", &GameManager::AdNotAvailable)
        .Op("offmessage", &GameManager::offmessage)
        .Op("SmoothCoinCount", &GameManager::SmoothCoinCount)
        .Op("buyhencage", &GameManager::buyhencage)
        .Op("buyhen", &GameManager::buyhen)
        .Op("buyfeed", &GameManager::buyfeed)
        .Op("SelectVeg", &GameManager::SelectVeg)
        .Op("ActivateChild", &GameManager::ActivateChild)
        .Op("DisableOutlines", &GameManager::DisableOutlines)
        .Op("Selectknife", &GameManager::Selectknife);
}

}  // namespace furrow
