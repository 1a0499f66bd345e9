#include "scripts/PlayerScript.h"

#include <string>

#include "platform/Animator.h"
#include "platform/Assets.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Collider.h"
#include "platform/Debug.h"
#include "platform/FieldCodec.h"
#include "platform/ParticleSystem.h"
#include "platform/PlayerPrefs.h"
#include "platform/SceneError.h"
#include "platform/TypeRegistry.h"
#include "Vehiclescript.h"
#include "platform/VehicleController.h"
#include "scripts/GameManager.h"
#include "scripts/LevelManger.h"
#include "scripts/LevelManges.h"
#include "scripts/StoredKeys.h"
#include "scripts/TaskSteps.h"

namespace furrow {

using namespace TaskSteps;

// ---- Lifecycle and trigger dispatch

void PlayerScript::Start() { counter = 0; }

// At most one handler runs per entry, and a tag not listed here does nothing. Once the manager's
// isAllCollected is set, an eggplant zone matches no branch, so it gives neither sound nor step.
void PlayerScript::OnTriggerEnter(Collider& other) {
    GameObject& zone = other.gameObject();
    const std::string tag = zone.tag;
    if (tag == "basket") EnterBasket(zone);
    else if (tag == "basket1") EnterBasket1(zone);
    else if (tag == "well") EnterWell(zone);
    else if (tag == "well1") EnterWell1(zone);
    else if (tag == "vehicle") EnterVehicle(zone);
    else if (tag == "finish") EnterFinish(zone);
    else if (tag == "eggplant" && !Manager().isAllCollected) EnterEggplant(zone);
    else if (tag == "fail") EnterFail(zone);
}

// Only the box collider is disabled, so the zone cannot be entered again through it while the
// object is still on show. Controls are off before any row runs, so a row that needs the farmer to
// walk on has to leave a later step that brings them back.
void PlayerScript::EnterBasket(GameObject& zone) {
    ControlsOff();
    Sound();
    ColliderOff(zone);
    basket = &zone;  // stays visible until onscene2 hides it
    switch (Level()) {
    case 1: case 2: case 3: BasketLevels1to3(zone); break;
    case 4: BasketLevel4(zone); break;
    case 5: BasketLevel5(zone); break;
    case 6: BasketLevel6(zone); break;
    case 7: BasketLevel7(zone); break;
    case 8: BasketLevel8(zone); break;
    case 9: BasketLevel9(zone); break;
    }
}

// The zone goes off before the level is looked at, so an entry uses it up even on levels 4 and 6,
// which have no row here. A station visited several times therefore needs its zone switched on
// again between visits.
void PlayerScript::EnterBasket1(GameObject& zone) {
    Sound();
    ZoneOff(zone);
    switch (Level()) {
    case 1: Basket1Level1(zone); break;
    case 2: Basket1Level2(zone); break;
    case 3: Basket1Level3(zone); break;
    case 5: Basket1Level5(zone); break;
    case 7: Basket1Level7(zone); break;
    case 8: Basket1Level8(zone); break;
    case 9: Basket1Level9(zone); break;
    }
}

// The zone is already inactive when the row runs, so a row whose counter test fails still leaves
// the zone off. Level 6 has no row.
void PlayerScript::EnterWell(GameObject& zone) {
    ZoneOff(zone);
    Sound();
    switch (Level()) {
    case 1: WellLevel1(zone); break;
    case 2: WellLevel2(zone); break;
    case 3: WellLevel3(zone); break;
    case 4: WellLevel4(zone); break;
    case 5: WellLevel5(zone); break;
    case 7: WellLevel7(zone); break;
    case 8: WellLevel8(zone); break;
    case 9: WellLevel9(zone); break;
    }
}

// Levels 1, 2, 6 and 7 have no row, so there an entry just plays the sound and switches the zone
// off.
void PlayerScript::EnterWell1(GameObject& zone) {
    ZoneOff(zone);
    Sound();
    switch (Level()) {
    case 3: Well1Level3(zone); break;
    case 4: Well1Level4(zone); break;
    case 5: Well1Level5(zone); break;
    case 8: Well1Level8(zone); break;
    case 9: Well1Level9(zone); break;
    }
}

// A zone that stays active can be entered again, so a row here has to cope with repeated entries
// or switch the zone off itself.
void PlayerScript::EnterVehicle(GameObject& zone) {
    Sound();  // the zone itself goes off only where a level row says so
    switch (Level()) {
    case 4: VehicleLevel4(zone); break;
    case 7: VehicleLevel7(zone); break;
    case 8: VehicleLevel8(zone); break;
    case 9: VehicleLevel9(zone); break;
    }
}

// The task list advances here on every level, before the row. A row that called NextTask as well
// would move it on twice for one visit.
void PlayerScript::EnterFinish(GameObject& zone) {
    Sound();
    ZoneOff(zone);
    NextTask();
    switch (Level()) {
    case 1: FinishLevel1(zone); break;
    case 4: FinishLevel4(zone); break;
    case 5: FinishLevel5(zone); break;
    case 9: FinishLevel9(zone); break;
    }
}

// The zone stays active after the common step, so hiding a collected item is left to the later
// steps.
void PlayerScript::EnterEggplant(GameObject& zone) {
    Sound();
    switch (Level()) {
    case 2: EggplantLevel2(zone); break;
    case 9: EggplantLevel9(zone); break;
    }
}

void PlayerScript::EnterFail(GameObject& zone) { FailAnyLevel(zone); }

// The result of the swap is ignored, so with an unset animator or controller the farmer keeps the
// present moves and nothing is reported.
void PlayerScript::changeontroll() { SwapMovesTo(grasspickcontroll); }

// ---- The farmer's own steps

GameManager& PlayerScript::Manager() const { return GameManager::Current(); }

LevelManger& PlayerScript::Lifecycle() const { return LevelManger::Current(); }

// Both the audio source and the clip have to be set. Handlers call this early, so an unset one
// stops them before their level row is reached.
void PlayerScript::Sound() { Need(&PlayerScript::audioSource).PlayOneShot(&Need(&PlayerScript::checkpointsound)); }

void PlayerScript::PickButtonOn() { On(Need(&PlayerScript::ItemPickButton)); }

void PlayerScript::PickButtonOff() { Off(Need(&PlayerScript::ItemPickButton)); }

void PlayerScript::BodyOff() {
    ChildOff(gameObject(), 0);
    ChildOff(gameObject(), 1);
}

void PlayerScript::BodyOn() {
    ChildOn(gameObject(), 0);
    ChildOn(gameObject(), 1);
}

// This uses the Animator on the farmer's own object, whereas controller swaps go through the
// animator field, so both must lead to the same Animator for a state to play with the swapped
// moves.
void PlayerScript::Play(const char* state) { RequireComponent<Animator>(gameObject()).Play(state); }

// Unset references are an accepted case here, unlike in the steps that go through Need: the answer
// is false and the caller carries on.
bool PlayerScript::CanSwapTo(const RuntimeAnimatorController* controller) const {
    return animator && controller;
}

// On false nothing has changed, so callers can tie further steps to the result, as CarrySwap does.
bool PlayerScript::SwapMovesTo(RuntimeAnimatorController* controller) {
    if (!CanSwapTo(controller)) return false;
    animator->SetRuntimeAnimatorController(controller);
    Debug::Log("Animator Controller changed to: " + controller->name);
    return true;
}

// The follow-up depends on the swap. With newController or animator unset, Onitems is not
// scheduled from here and the caller gets false.
bool PlayerScript::CarrySwap() {
    if (!SwapMovesTo(newController)) return false;
    Later("Onitems", 0.1);
    return true;
}

// The name is looked up as text, so it must match an operation added in Register; renaming a
// method means changing its Op entry, the CallsLater list and the strings passed here together.
void PlayerScript::Later(const char* name, double seconds) { Invoke(name, seconds); }

// Vehicle is a component reference, so the step goes on to the object that carries it. The child
// indexes used by VehicleChildOn count from that object.
GameObject& PlayerScript::VehicleObject() const { return Need(Manager(), &GameManager::Vehicle).gameObject(); }

void PlayerScript::VehicleChildOn(int k) { ChildOn(VehicleObject(), k); }

void PlayerScript::VehicleChildOff(int k) { ChildOff(VehicleObject(), k); }

void PlayerScript::BoardTruck() {
    VehicleView();
    CameraTargets(Need(Manager(), &GameManager::Truck));
    StartEngine(Need(Manager(), &GameManager::Truck));
    TruckDriverOn();
}

// Leaving the truck made its body kinematic; boarding again releases it.
void PlayerScript::ReBoardTruck() {
    VehicleView();
    CameraTargets(Need(Manager(), &GameManager::Truck));
    GameObject& vehicle = VehicleObject();
    RequireComponent<Rigidbody>(vehicle).isKinematic = false;
    RequireComponent<VehicleController>(vehicle).StartEngine();
    TruckDriverOn();
}

int PlayerScript::SelectedVegetable() { return PlayerPrefs::GetInt(StoredKeys::kSelectedVegetable, 0); }


// ---- Registration

void PlayerScript::Register(TypeRegistry& registry) {
    // The three handles marked Runtime are filled during play, not in the scene. The extra demands
    // on fields mirror what the steps rely on: WellLevel1, for example, enables the Animator on
    // well. The four names in CallsLater are operations run by delayed calls, and each also has
    // its Op entry below.
    registry.Add<PlayerScript>("PlayerScript")
        .CallsLater("Onitems", "onscene", "onscene1", "onscene2")
        .Field("wellcheckpoint", &PlayerScript::wellcheckpoint).Runtime()
        .Field("vegchild", &PlayerScript::vegchild).Runtime()
        .Field("basket", &PlayerScript::basket).Runtime()
        .Field("counter", &PlayerScript::counter)
        .Field("Basket", &PlayerScript::Basket)
        .Field("Basket1", &PlayerScript::Basket1)
        .Field("waterbucket", &PlayerScript::waterbucket).Children(1, "the water in it")
        .Field("vegbucket", &PlayerScript::vegbucket)
        .Field("grassmachine", &PlayerScript::grassmachine)
        .Field("grassbundlehand", &PlayerScript::grassbundlehand)
        .Field("handhens", &PlayerScript::handhens)
        .Field("handfeed", &PlayerScript::handfeed)
        .Field("eggs", &PlayerScript::eggs)
        .Field("milkcan", &PlayerScript::milkcan)
        .Field("sarvegrass", &PlayerScript::sarvegrass)
        .Field("sarvegrass1", &PlayerScript::sarvegrass1)
        .Field("wheatpackhand", &PlayerScript::wheatpackhand)
        .Field("waypointlevel9", &PlayerScript::waypointlevel9)
        .Field("well", &PlayerScript::well).With<Animator>()
        .Field("feedinkitchen", &PlayerScript::feedinkitchen)
        .Field("basketveg", &PlayerScript::basketveg)
        .Field("cuttingveg", &PlayerScript::cuttingveg)
        .Field("checkpoint5th", &PlayerScript::checkpoint5th)
        .Field("checkpoint9th", &PlayerScript::checkpoint9th)
        .Field("Shelfposition", &PlayerScript::Shelfposition)
        .Field("washingpositionkitchen", &PlayerScript::washingpositionkitchen)
        .Field("handposition", &PlayerScript::handposition)
        .Field("Kitchenposition", &PlayerScript::Kitchenposition)
        .Field("washingcutscene", &PlayerScript::washingcutscene)
        .Field("cuttingcutscene", &PlayerScript::cuttingcutscene)
        .Field("Cookingcutscene", &PlayerScript::Cookingcutscene)
        .Field("eatingfoodcutscene", &PlayerScript::eatingfoodcutscene)
        .Field("hencutscene", &PlayerScript::hencutscene)
        .Field("feedcutscene", &PlayerScript::feedcutscene)
        .Field("cagecutscene", &PlayerScript::cagecutscene)
        .Field("cowwashcutscen", &PlayerScript::cowwashcutscen)
        .Field("milkingcutscen", &PlayerScript::milkingcutscen)
        .Field("milksellingcutscene", &PlayerScript::milksellingcutscene)
        .Field("wheatsellingscene", &PlayerScript::wheatsellingscene)
        .Field("eggssellingcutscene", &PlayerScript::eggssellingcutscene)
        .Field("waterfilling", &PlayerScript::waterfilling)
        .Field("cutscene", &PlayerScript::cutscene)
        .Field("waterslider", &PlayerScript::waterslider)
        .Field("vegselection", &PlayerScript::vegselection)
        .Field("ItemPickButton", &PlayerScript::ItemPickButton).With<Button>()
        .Field("buycage", &PlayerScript::buycage)
        .Field("buyhens", &PlayerScript::buyhens)
        .Field("buyfeed", &PlayerScript::buyfeed)
        .Field("seedselection", &PlayerScript::seedselection)
        .Field("buyseedbtn", &PlayerScript::buyseedbtn)
        .Field("checkpointsound", &PlayerScript::checkpointsound)
        .Field("audioSource", &PlayerScript::audioSource)
        .Field("animator", &PlayerScript::animator)
        .Field("newController", &PlayerScript::newController)
        .Field("grasspickcontroll", &PlayerScript::grasspickcontroll)
        .Field("grasscuttingcontroll", &PlayerScript::grasscuttingcontroll)
        .Field("itempickcontroll", &PlayerScript::itempickcontroll)
        .Op("itempick", &PlayerScript::itempick)
        .Op("seedselect1", &PlayerScript::seedselect1)
        .Op("seedselect2", &PlayerScript::seedselect2)
        .Op("changeontroll", &PlayerScript::changeontroll)
        .Op("Onitems", &PlayerScript::Onitems)
        .Op("ActivateNextFolder", &PlayerScript::ActivateNextFolder)
        .Op("onscene", &PlayerScript::onscene)
        .Op("onscene1", &PlayerScript::onscene1)
        .Op("onscene2", &PlayerScript::onscene2);
}

}  // namespace furrow
