// The farmer's follow-ups: run by name a few seconds after a station or the pick-up button, they
// end the cutscene, hand the item over, reveal the next checkpoint and move the task on. Each reads
// the counter when it runs, not when it was scheduled.
#include "platform/Debug.h"
#include "scripts/GameManager.h"
#include "scripts/LevelManger.h"
#include "scripts/PlayerScript.h"
#include "scripts/TaskSteps.h"

namespace furrow {

using namespace TaskSteps;

// Picks the handler for the current level; a scheduled run in level 6, or any level without a
// case, does nothing. The handlers choose their row by the shared counter, so whatever schedules
// this must already have put the counter at the value it wants served.
void PlayerScript::Onitems() {
    switch (Level()) {
    case 1: OnitemsLevel1(); break;
    case 2: OnitemsLevel2(); break;
    case 3: OnitemsLevel3(); break;
    case 4: OnitemsLevel4(); break;
    case 5: OnitemsLevel5(); break;
    case 7: OnitemsLevel7(); break;
    case 8: OnitemsLevel8(); break;
    case 9: OnitemsLevel9(); break;
    }
}

void PlayerScript::OnitemsLevel1() {
    switch (counter) {
    case 1:
        On(Need(&PlayerScript::waterbucket));
        ControlsOn();
        break;
    case 2:
        Off(Need(&PlayerScript::Basket1));
        On(Need(&PlayerScript::waterbucket));
        ControlsOn();
        break;
    case 3:
        On(Need(&PlayerScript::Basket));
        CompleteLevel(*this);
        break;
    }
}

void PlayerScript::OnitemsLevel2() {
    // Offer the vegetable after the one just picked; nothing was picked yet without vegchild.
    const auto nextVegetable = [this] {
        // The sibling index is the position of the picked vegetable in its folder;
        // ActivateNextFolder adds the one.
        if (vegchild) ActivateNextFolder(SelectedVegetable(), vegchild->transform().GetSiblingIndex());
    };
    switch (counter) {
    case 1:
        On(Need(&PlayerScript::vegbucket));
        ControlsOn();
        break;
    // Each picking in EggplantLevel2 adds one, so from the bucket's counter of 1 the fifth
    // vegetable brings 6. The flag is set before nextVegetable runs, which makes that last call
    // activate nothing.
    case 6:
        ControlsOn();
        Manager().isAllCollected = true;
        Checkpoint(2);
        NextTask();
        nextVegetable();
        break;
    // Gives back the controls that EggplantLevel2 took away six seconds earlier.
    default:
        ControlsOn();
        nextVegetable();
        break;
    }
}

void PlayerScript::OnitemsLevel3() {
    switch (counter) {
    case 1:
        On(Need(&PlayerScript::vegbucket));
        ControlsOn();
        ShowChosen(&PlayerScript::basketveg);
        break;
    case 2:
        Off(Need(&PlayerScript::washingcutscene));
        ControlsOn();
        NextTask();
        Checkpoint(2);
        BodyOn();
        break;
    case 3: {
        // Into the hand: the anchor's own local pose, taken under the anchor itself.
        Transform& hand = Need(&PlayerScript::handposition);
        Transform& bucket = Need(&PlayerScript::vegbucket).transform();
        bucket.SetParent(nullptr, true);
        bucket.SetParent(&hand, true);
        bucket.localPosition = hand.localPosition;
        bucket.localRotation = hand.localRotation;
        Checkpoint(3);
        break;
    }
    // The counter has to stay at 4 for the rest of the ending: onscene1 tests it before starting
    // the meal, and WaterFullCoroutine tests it again before completing the level.
    case 4:
        Off(Need(&PlayerScript::cuttingcutscene));
        On(Need(&PlayerScript::Cookingcutscene));
        Later("onscene1", 5);
        break;
    }
}

void PlayerScript::OnitemsLevel4() {
    switch (counter) {
    case 1:
        ChildOn(gameObject(), 2);  // the cutter in hand
        Off(Need(&PlayerScript::grassmachine));
        break;
    case 2:
        ChildOff(Need(Manager(), &GameManager::grassbundle), 0);
        On(Need(&PlayerScript::grassbundlehand));
        Checkpoint(4);
        On(Need(&PlayerScript::checkpoint5th));
        break;
    case 4:
        ChildOff(Need(Manager(), &GameManager::grassbundle), 1);
        On(Need(&PlayerScript::grassbundlehand));
        Checkpoint(4);
        On(Need(&PlayerScript::checkpoint5th));
        break;
    case 6:
        On(Need(&PlayerScript::grassbundlehand));
        VehicleChildOff(3);
        Checkpoint(7);
        break;
    case 8:
        Debug::Log("last");
        On(Need(&PlayerScript::grassbundlehand));
        VehicleChildOff(4);
        Checkpoint(7);
        Off(Need(&PlayerScript::checkpoint9th));
        break;
    case 9:
        CompleteLevel(*this);
        NextTask();
        break;
    }
}

void PlayerScript::OnitemsLevel5() {
    switch (counter) {
    case 1: {
        Off(Need(&PlayerScript::cowwashcutscen));
        LevelManger& lifecycle = Lifecycle();
        ChildOff(NeedAt(lifecycle, &LevelManger::Levels, Level() - 1), 1);
        BodyOn();
        lifecycle.Player_Positions();  // the farmer back at the level's start
        ControlsOn();
        break;
    }
    case 2:
        Off(Need(&PlayerScript::milkingcutscen));
        BodyOn();
        Checkpoint(2);
        NextTask();
        On(Need(Manager(), &GameManager::milkcan));
        ControlsOn();
        ++counter;
        break;
    case 3:
        On(Need(&PlayerScript::milkcan));
        Checkpoint(3);
        ChildOff(Need(Manager(), &GameManager::milkcan), 0);
        break;
    case 4:
        On(Need(&PlayerScript::milkcan));
        Checkpoint(3);
        ChildOff(Need(Manager(), &GameManager::milkcan), 1);
        ++counter;
        break;
    case 6:
        Off(Need(&PlayerScript::milksellingcutscene));
        BodyOn();
        CompleteLevel(*this);
        NextTask();
        break;
    }
}

void PlayerScript::OnitemsLevel7() {
    switch (counter) {
    case 2: case 3: case 4: case 5:
        ChildOff(Need(Manager(), &GameManager::wheatbundle), counter - 2);  // one pack per visit
        On(Need(&PlayerScript::wheatpackhand));
        Checkpoint(4);
        break;
    case 6:
        Off(Need(&PlayerScript::wheatsellingscene));
        BodyOn();
        CompleteLevel(*this);
        NextTask();
        break;
    }
}

void PlayerScript::OnitemsLevel8() {
    switch (counter) {
    case 0:
        Off(Need(&PlayerScript::cagecutscene));
        BodyOn();
        On(Need(&PlayerScript::buycage));
        Checkpoint(3);
        NextTask();
        break;
    case 1:
        Off(Need(&PlayerScript::hencutscene));
        BodyOn();
        On(Need(&PlayerScript::buyhens));
        Checkpoint(4);
        NextTask();
        break;
    case 2:
        On(Need(&PlayerScript::handhens));
        Checkpoint(5);
        // Goes to 3 so that the next visit to the truck takes the row of VehicleLevel8 that puts
        // the hens down.
        ++counter;
        break;
    case 3:
        // Has to change before CarrySwap: a repeated run at 3 would come back to this row instead
        // of handing over the feed.
        counter = 4;
        Off(Need(&PlayerScript::feedcutscene));
        BodyOn();
        On(Need(&PlayerScript::buyfeed));
        Checkpoint(5);
        NextTask();
        CarrySwap();  // runs this follow-up again, now at counter 4: the feed in hand
        break;
    case 4:
        On(Need(&PlayerScript::handfeed));
        break;
    }
}

void PlayerScript::OnitemsLevel9() {
    switch (counter) {
    case 1:
        On(Need(Manager(), &GameManager::henfeed));
        ControlsOn();
        break;
    case 2:
        On(Need(&PlayerScript::vegbucket));
        break;
    case 9:
        Off(Need(&PlayerScript::eggssellingcutscene));
        CompleteLevel(*this);  // the farmer's body stays hidden
        break;
    default:
        ControlsOn();
        break;
    }
}

// ---- Level 2: the next vegetable of the chosen kind

void PlayerScript::ActivateNextFolder(int CurrentVegitable, int currentChildIndex) {
    GameManager& manager = Manager();
    Transform& folder = NeedAt(manager, &GameManager::vegetables, CurrentVegitable).transform();
    // Widened before adding, so the largest int cannot overflow.
    const long long next = static_cast<long long>(currentChildIndex) + 1;
    // In a folder of five, index 4 gives 5, which is past the end, so nothing is activated.
    if (next < folder.childCount() && !manager.isAllCollected)
        manager.ActivateChild(&folder.GetChild(static_cast<int>(next)).gameObject());
}

// ---- Hiding what was just picked up

void PlayerScript::onscene() {
    // Set by EggplantLevel2 in the same call that schedules this, four seconds ahead.
    if (!vegchild) return;
    ChildOff(Need(&PlayerScript::vegchild), 0);
    ChildOff(Need(&PlayerScript::vegchild), 1);
}

// Shared by the bucket pick-up and the level 9 feed; without a basket it has nothing to hide.
void PlayerScript::onscene2() {
    if (!basket) return;
    basket->SetActive(false);
}

}  // namespace furrow
