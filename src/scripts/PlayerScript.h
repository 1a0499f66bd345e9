#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Sequence.h"

namespace furrow {

class Animator;
class AudioSource;
class Collider;
class GameManager;
class LevelManger;
class TypeRegistry;
struct AudioClip;
struct RuntimeAnimatorController;

/// The farmer's task script: every level's chain of stations, pick-ups and follow-ups. What a
/// handler does depends on the level, the zone's tag and `counter` only.
///
/// The class is split over several sources, one concern each:
///   PlayerScript.cpp            first frame, trigger dispatch and common steps, the farmer's own steps
///   PlayerScriptBasketWell.cpp  "basket", "basket1", "well", "well1" rows
///   PlayerScriptWatering.cpp    stay/exit, WaterFullCoroutine, WaterFullCoroutine1, onscene1
///   PlayerScriptButtons.cpp     itempick, seedselect1, seedselect2
///   PlayerScriptFollowups.cpp   Onitems, ActivateNextFolder, onscene, onscene2
///   PlayerScriptStations.cpp    "vehicle", "finish", "eggplant", "fail" rows
class PlayerScript : public Component {
    // Step state (runtime).
    Handle<GameObject> wellcheckpoint;
    Handle<GameObject> vegchild;
    Handle<GameObject> basket;

public:
    int counter = 0;

private:
    SequenceHandle waterCoroutine;

public:
    // Carried and placed objects.
    Handle<GameObject> Basket;
    Handle<GameObject> Basket1;
    Handle<GameObject> waterbucket;
    Handle<GameObject> vegbucket;
    Handle<GameObject> grassmachine;
    Handle<GameObject> grassbundlehand;
    Handle<GameObject> handhens;
    Handle<GameObject> handfeed;
    Handle<GameObject> eggs;
    Handle<GameObject> milkcan;
    Handle<GameObject> sarvegrass;
    Handle<GameObject> sarvegrass1;
    Handle<GameObject> wheatpackhand;
    Handle<GameObject> waypointlevel9;
    Handle<GameObject> well;
    Handle<GameObject> feedinkitchen;
    std::vector<Handle<GameObject>> basketveg;
    std::vector<Handle<GameObject>> cuttingveg;
    Handle<GameObject> checkpoint5th;
    Handle<GameObject> checkpoint9th;

    // Anchors.
    Handle<Transform> Shelfposition;
    Handle<Transform> washingpositionkitchen;
    Handle<Transform> handposition;
    Handle<Transform> Kitchenposition;

    // Cutscenes: each plays while its object is active.
    Handle<GameObject> washingcutscene;
    Handle<GameObject> cuttingcutscene;
    Handle<GameObject> Cookingcutscene;
    Handle<GameObject> eatingfoodcutscene;
    Handle<GameObject> hencutscene;
    Handle<GameObject> feedcutscene;
    Handle<GameObject> cagecutscene;
    Handle<GameObject> cowwashcutscen;
    Handle<GameObject> milkingcutscen;
    Handle<GameObject> milksellingcutscene;
    Handle<GameObject> wheatsellingscene;
    Handle<GameObject> eggssellingcutscene;
    Handle<GameObject> waterfilling;
    Handle<GameObject> cutscene;

    // User interface.
    Handle<GameObject> waterslider;
    Handle<GameObject> vegselection;
    Handle<GameObject> ItemPickButton;
    Handle<GameObject> buycage;
    Handle<GameObject> buyhens;
    Handle<GameObject> buyfeed;
    Handle<GameObject> seedselection;
    Handle<GameObject> buyseedbtn;

    // Sound and animation.
    AudioClip* checkpointsound = nullptr;
    Handle<AudioSource> audioSource;
    Handle<Animator> animator;
    RuntimeAnimatorController* newController = nullptr;
    RuntimeAnimatorController* grasspickcontroll = nullptr;
    RuntimeAnimatorController* grasscuttingcontroll = nullptr;
    RuntimeAnimatorController* itempickcontroll = nullptr;

    /// First frame: counter back to 0; every other field keeps its scene value.
    void Start() override;
    /// Tests the entered zone's tag in the fixed order, runs its common steps, then its level row.
    void OnTriggerEnter(Collider& other) override;
    /// Level 1: standing in a "well11" zone starts the watering once.
    void OnTriggerStay(Collider& other) override;
    /// Level 1: leaving a "well1" zone stops a watering in progress.
    void OnTriggerExit(Collider& other) override;

    /// The pick-up button: the pick-up step of the current level and counter.
    void itempick();
    /// Seed choice, first button: closes the panel.
    void seedselect1();
    /// Seed choice, buy button: spends 500 coins and hides the button; a short balance buys nothing.
    void seedselect2();
    /// Swaps the farmer's moves to grasspickcontroll (after grass cutting); nothing when unset.
    void changeontroll();
    /// The general follow-up, run by name after a delay: the row of the counter it finds.
    void Onitems();
    /// Level 2: makes the next vegetable of the chosen kind pickable.
    void ActivateNextFolder(int CurrentVegitable, int currentChildIndex);
    /// Hides the first two children of the last picked vegetable.
    void onscene();
    /// Level 2 shelf and level 3 eating follow-up.
    void onscene1();
    /// Hides the last entered "basket" zone.
    void onscene2();

    static void Register(TypeRegistry& registry);

private:
    // Timed routines: the level 1 watering and the level 3 eating end; the level 1 well cutscene.
    Sequence WaterFullCoroutine();
    Sequence WaterFullCoroutine1();

    // ---- Trigger dispatch: common steps of each tag, then the level switch (PlayerScript.cpp).
    void EnterBasket(GameObject& zone);
    void EnterBasket1(GameObject& zone);
    void EnterWell(GameObject& zone);
    void EnterWell1(GameObject& zone);
    void EnterVehicle(GameObject& zone);
    void EnterFinish(GameObject& zone);
    void EnterEggplant(GameObject& zone);
    void EnterFail(GameObject& zone);

    // ---- Level rows, one per tag and level; each switches on counter (PlayerScriptBasketWell.cpp).
    void BasketLevels1to3(GameObject& zone);
    void BasketLevel4(GameObject& zone);
    void BasketLevel5(GameObject& zone);
    void BasketLevel6(GameObject& zone);
    void BasketLevel7(GameObject& zone);
    void BasketLevel8(GameObject& zone);
    void BasketLevel9(GameObject& zone);
    void Basket1Level1(GameObject& zone);
    void Basket1Level2(GameObject& zone);
    void Basket1Level3(GameObject& zone);
    void Basket1Level5(GameObject& zone);
    void Basket1Level7(GameObject& zone);
    void Basket1Level8(GameObject& zone);
    void Basket1Level9(GameObject& zone);
    void WellLevel1(GameObject& zone);
    void WellLevel2(GameObject& zone);
    void WellLevel3(GameObject& zone);
    void WellLevel4(GameObject& zone);
    void WellLevel5(GameObject& zone);
    void WellLevel7(GameObject& zone);
    void WellLevel8(GameObject& zone);
    void WellLevel9(GameObject& zone);
    void Well1Level3(GameObject& zone);
    void Well1Level4(GameObject& zone);
    void Well1Level5(GameObject& zone);
    void Well1Level8(GameObject& zone);
    void Well1Level9(GameObject& zone);

    // ---- Level rows of the other station tags (PlayerScriptStations.cpp).
    void VehicleLevel4(GameObject& zone);
    void VehicleLevel7(GameObject& zone);
    void VehicleLevel8(GameObject& zone);
    void VehicleLevel9(GameObject& zone);
    void FinishLevel1(GameObject& zone);
    void FinishLevel4(GameObject& zone);
    void FinishLevel5(GameObject& zone);
    void FinishLevel9(GameObject& zone);
    void EggplantLevel2(GameObject& zone);
    void EggplantLevel9(GameObject& zone);
    /// Every level: the failure panel.
    void FailAnyLevel(GameObject& zone);

    // ---- Optional per-level helpers for the buttons and follow-ups; define the ones you use.
    void ItemPickLevel1();
    void ItemPickLevel2();
    void ItemPickLevel3();
    void ItemPickLevel4();
    void ItemPickLevel5();
    void ItemPickLevel7();
    void ItemPickLevel9();
    /// Levels 1 to 3, counter 1: the bucket or basket taken up.
    void ItemPickBucket();
    void OnitemsLevel1();
    void OnitemsLevel2();
    void OnitemsLevel3();
    void OnitemsLevel4();
    void OnitemsLevel5();
    void OnitemsLevel7();
    void OnitemsLevel8();
    void OnitemsLevel9();

    // ---- The farmer's own steps (PlayerScript.cpp); the shared ones are in TaskSteps. Every
    // designer-set reference and index is checked: an unset one stops the handler with a
    // contained scene error, steps done so far stay done.
    GameManager& Manager() const;
    LevelManger& Lifecycle() const;

    void Sound();
    void PickButtonOn();
    void PickButtonOff();
    /// Children 0 and 1 of the farmer object.
    void BodyOff();
    void BodyOn();
    /// The farmer object's animator plays a state from its start.
    void Play(const char* state);
    /// Whether a swap to controller would happen (both `animator` and controller set).
    bool CanSwapTo(const RuntimeAnimatorController* controller) const;
    /// Swap moves to controller: only when both are set; returns whether it swapped.
    bool SwapMovesTo(RuntimeAnimatorController* controller);
    /// The carry swap: moves to newController and, when that swapped, later Onitems 0.1 s.
    bool CarrySwap();
    /// Later M t s: runs this script's operation `name` once after t seconds of game time.
    void Later(const char* name, double seconds);
    /// The object of the manager's Vehicle script (cargo places on the truck are its children).
    GameObject& VehicleObject() const;
    void VehicleChildOn(int k);
    void VehicleChildOff(int k);
    void BoardTruck();
    void ReBoardTruck();
    /// The stored vegetable choice (absent: 0).
    static int SelectedVegetable();
    /// Entry SelectedVegetable() of this script's list field on when the index is inside the list;
    /// otherwise nothing (a stale choice shows nothing).
    template <class List>
    void ShowChosen(List PlayerScript::*list) {
        const int v = SelectedVegetable();
        if (v >= 0 && v < static_cast<int>((this->*list).size())) NeedAt(list, v).SetActive(true);
    }
};

}  // namespace furrow
