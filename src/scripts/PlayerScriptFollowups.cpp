// The farmer's follow-ups: run by name a few seconds after a station or the pick-up button, they
// end the cutscene, hand the item over, reveal the next checkpoint and move the task on. Each reads
// the counter when it runs, not when it was scheduled.
#include "platform/Debug.h"
#include "platform/SceneError.h"
#include "scripts/GameManager.h"
#include "scripts/LevelManger.h"
#include "scripts/PlayerScript.h"

namespace furrow {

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
        On(waterbucket, "waterbucket");
        ControlsOn();
        break;
    case 2:
        Off(Basket1, "Basket1");
        On(waterbucket, "waterbucket");
        ControlsOn();
        break;
    case 3:
        On(Basket, "Basket");
        CompleteLevel();
        break;
    }
}

void PlayerScript::OnitemsLevel2() {
    // Offer the vegetable after the one just picked; nothing was picked yet without vegchild.
    const auto nextVegetable = [this] {
        if (vegchild) ActivateNextFolder(SelectedVegetable(), vegchild->transform().GetSiblingIndex());
    };
    switch (counter) {
    case 1:
        On(vegbucket, "vegbucket");
        ControlsOn();
        break;
    case 6:
        ControlsOn();
        Manager().isAllCollected = true;
        Checkpoint(2);
        NextTask();
        nextVegetable();
        break;
    default:
        ControlsOn();
        nextVegetable();
        break;
    }
}

void PlayerScript::OnitemsLevel3() {
    switch (counter) {
    case 1:
        On(vegbucket, "vegbucket");
        ControlsOn();
        ShowChosen(basketveg, "basketveg");
        break;
    case 2:
        Off(washingcutscene, "washingcutscene");
        ControlsOn();
        NextTask();
        Checkpoint(2);
        BodyOn();
        break;
    case 3: {
        // Into the hand: the anchor's own local pose, taken under the anchor itself.
        Transform& hand = Ref(handposition, "handposition");
        Transform& bucket = Ref(vegbucket, "vegbucket").transform();
        bucket.SetParent(nullptr, true);
        bucket.SetParent(&hand, true);
        bucket.localPosition = hand.localPosition;
        bucket.localRotation = hand.localRotation;
        Checkpoint(3);
        break;
    }
    case 4:
        Off(cuttingcutscene, "cuttingcutscene");
        On(Cookingcutscene, "Cookingcutscene");
        Later("onscene1", 5);
        break;
    }
}

void PlayerScript::OnitemsLevel4() {
    switch (counter) {
    case 1:
        ChildOn(&gameObject(), 2, "the farmer");  // the cutter in hand
        Off(grassmachine, "grassmachine");
        break;
    case 2:
        ChildOff(Manager().grassbundle, 0, "GameManager.grassbundle");
        On(grassbundlehand, "grassbundlehand");
        Checkpoint(4);
        On(checkpoint5th, "checkpoint5th");
        break;
    case 4:
        ChildOff(Manager().grassbundle, 1, "GameManager.grassbundle");
        On(grassbundlehand, "grassbundlehand");
        Checkpoint(4);
        On(checkpoint5th, "checkpoint5th");
        break;
    case 6:
        On(grassbundlehand, "grassbundlehand");
        VehicleChildOff(3);
        Checkpoint(7);
        break;
    case 8:
        Debug::Log("last");
        On(grassbundlehand, "grassbundlehand");
        VehicleChildOff(4);
        Checkpoint(7);
        Off(checkpoint9th, "checkpoint9th");
        break;
    case 9:
        CompleteLevel();
        NextTask();
        break;
    }
}

void PlayerScript::OnitemsLevel5() {
    switch (counter) {
    case 1: {
        Off(cowwashcutscen, "cowwashcutscen");
        LevelManger& lifecycle = Lifecycle();
        ChildOff(&RefAt(lifecycle.Levels, Level() - 1, "LevelManger.Levels"), 1, "LevelManger.Levels");
        BodyOn();
        lifecycle.Player_Positions();  // the farmer back at the level's start
        ControlsOn();
        break;
    }
    case 2:
        Off(milkingcutscen, "milkingcutscen");
        BodyOn();
        Checkpoint(2);
        NextTask();
        On(Manager().milkcan, "GameManager.milkcan");
        ControlsOn();
        ++counter;
        break;
    case 3:
        On(milkcan, "milkcan");
        Checkpoint(3);
        ChildOff(Manager().milkcan, 0, "GameManager.milkcan");
        break;
    case 4:
        On(milkcan, "milkcan");
        Checkpoint(3);
        ChildOff(Manager().milkcan, 1, "GameManager.milkcan");
        ++counter;
        break;
    case 6:
        Off(milksellingcutscene, "milksellingcutscene");
        BodyOn();
        CompleteLevel();
        NextTask();
        break;
    }
}

void PlayerScript::OnitemsLevel7() {
    switch (counter) {
    case 2: case 3: case 4: case 5:
        ChildOff(Manager().wheatbundle, counter - 2, "GameManager.wheatbundle");  // one pack per visit
        On(wheatpackhand, "wheatpackhand");
        Checkpoint(4);
        break;
    case 6:
        Off(wheatsellingscene, "wheatsellingscene");
        BodyOn();
        CompleteLevel();
        NextTask();
        break;
    }
}

void PlayerScript::OnitemsLevel8() {
    switch (counter) {
    case 0:
        Off(cagecutscene, "cagecutscene");
        BodyOn();
        On(buycage, "buycage");
        Checkpoint(3);
        NextTask();
        break;
    case 1:
        Off(hencutscene, "hencutscene");
        BodyOn();
        On(buyhens, "buyhens");
        Checkpoint(4);
        NextTask();
        break;
    case 2:
        On(handhens, "handhens");
        Checkpoint(5);
        ++counter;
        break;
    case 3:
        counter = 4;
        Off(feedcutscene, "feedcutscene");
        BodyOn();
        On(buyfeed, "buyfeed");
        Checkpoint(5);
        NextTask();
        CarrySwap();  // runs this follow-up again, now at counter 4: the feed in hand
        break;
    case 4:
        On(handfeed, "handfeed");
        break;
    }
}

void PlayerScript::OnitemsLevel9() {
    switch (counter) {
    case 1:
        On(Manager().henfeed, "GameManager.henfeed");
        ControlsOn();
        break;
    case 2:
        On(vegbucket, "vegbucket");
        break;
    case 9:
        Off(eggssellingcutscene, "eggssellingcutscene");
        CompleteLevel();  // the farmer's body stays hidden
        break;
    default:
        ControlsOn();
        break;
    }
}

// ---- Level 2: the next vegetable of the chosen kind

void PlayerScript::ActivateNextFolder(int CurrentVegitable, int currentChildIndex) {
    GameManager& manager = Manager();
    Transform& folder = RefAt(manager.vegetables, CurrentVegitable, "GameManager.vegetables").transform();
    const long long next = static_cast<long long>(currentChildIndex) + 1;
    if (next < folder.childCount() && !manager.isAllCollected)
        manager.ActivateChild(&folder.GetChild(static_cast<int>(next)).gameObject());
}

// ---- Hiding what was just picked up

void PlayerScript::onscene() {
    if (!vegchild) return;
    ChildOff(vegchild, 0, "vegchild");
    ChildOff(vegchild, 1, "vegchild");
}

void PlayerScript::onscene2() {
    if (!basket) return;
    basket->SetActive(false);
}

}  // namespace furrow
