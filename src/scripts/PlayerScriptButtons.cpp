// The farmer's action buttons: the pick-up button the stations show, and the seed choice of the
// ploughing level.
#include "scripts/GameManager.h"
#include "scripts/PlayerScript.h"
#include "scripts/TaskSteps.h"

namespace furrow {

using namespace TaskSteps;

namespace {
// Seeds cost what every farm purchase costs.
constexpr int kSeedPrice = 500;
}  // namespace

// ---- Pick-up (levels 6 and 8 have no pick-up step)

void PlayerScript::itempick() {
    switch (Level()) {
    case 1: ItemPickLevel1(); break;
    case 2: ItemPickLevel2(); break;
    case 3: ItemPickLevel3(); break;
    case 4: ItemPickLevel4(); break;
    case 5: ItemPickLevel5(); break;
    case 7: ItemPickLevel7(); break;
    case 9: ItemPickLevel9(); break;
    }
}

void PlayerScript::ItemPickBucket() {
    Play("Pick_Mid");
    Checkpoint(1);
    NextTask();
    Later("Onitems", 2);
    PickButtonOff();
    Later("onscene2", 2);
}

void PlayerScript::ItemPickLevel1() {
    switch (counter) {
    case 1: ItemPickBucket(); break;
    case 2:
        PickButtonOff();
        Checkpoint(4);
        ChildOn(Need(&PlayerScript::waterbucket), 0);
        Play("Pick_Mid");
        Later("Onitems", 2);
        break;
    case 3:
        PickButtonOff();
        Off(Need(&PlayerScript::waterbucket));
        Play("Pick_Mid");
        Later("Onitems", 3);
        break;
    }
}

void PlayerScript::ItemPickLevel2() {
    switch (counter) {
    case 1: ItemPickBucket(); break;
    }
}

void PlayerScript::ItemPickLevel3() {
    switch (counter) {
    case 1: ItemPickBucket(); break;
    case 3:
        Play("Pick_Mid");
        Later("Onitems", 0.1);
        PickButtonOff();
        break;
    }
}

// Counters 3, 5, 7 and 9 leave the button up: the load is on the truck or already put down.
void PlayerScript::ItemPickLevel4() {
    switch (counter) {
    case 1:
        Play("Pick_Mid");
        SwapMovesTo(grasscuttingcontroll);
        Later("Onitems", 0.1);  // the cutter goes into the hand even without the cutting moves
        PickButtonOff();
        ControlsOn();
        break;
    case 2: case 4: case 6: case 8:
        CarrySwap();
        PickButtonOff();
        ControlsOn();
        break;
    }
}

void PlayerScript::ItemPickLevel5() {
    switch (counter) {
    case 3: case 4:
        CarrySwap();
        PickButtonOff();
        ControlsOn();
        break;
    }
}

void PlayerScript::ItemPickLevel7() {
    switch (counter) {
    case 2: case 3: case 4: case 5:
        CarrySwap();
        PickButtonOff();
        ControlsOn();
        break;
    }
}

// The feed: the task moves on only with the feed moves in place; the feed leaves the kitchen anyway.
void PlayerScript::ItemPickLevel9() {
    Play("Pick_Mid");
    if (CanSwapTo(itempickcontroll)) {
        ++counter;
        SwapMovesTo(itempickcontroll);
        Later("Onitems", 0.1);
        Checkpoint(1);
        NextTask();
    }
    PickButtonOff();
    ControlsOn();
    Off(Need(&PlayerScript::feedinkitchen));
    Later("onscene2", 0.5);
}

// ---- Seed choice (level 6)

void PlayerScript::seedselect1() { Off(Need(&PlayerScript::seedselection)); }

// Like the other farm purchases, a balance short of the price buys nothing and keeps the button;
// the panel stays open either way and closes with the other button.
void PlayerScript::seedselect2() {
    if (!Manager().SpendCoins(kSeedPrice, false)) return;
    Off(Need(&PlayerScript::buyseedbtn));
}

}  // namespace furrow
