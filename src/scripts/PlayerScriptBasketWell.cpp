// The farmer's station rows for the "basket", "basket1", "well" and "well1" zones. The tags are
// generic: each level puts them at its own stations and the row decides what the station does.
#include "platform/TypeRegistry.h"
#include "platform/Animator.h"
#include "platform/FollowCamera.h"
#include "platform/Quaternion.h"
#include "scripts/GameManager.h"
#include "scripts/PlayerScript.h"
#include "scripts/TaskSteps.h"

namespace furrow {

using namespace TaskSteps;

// ---- "basket": the first station of every level (controls already off, zone remembered)

void PlayerScript::BasketLevels1to3(GameObject&) {
    // The pick-up button acts on the counter, so the move from 0 to 1 belongs with showing it.
    // Controls stay off, which leaves the button as the next step.
    ++counter;
    PickButtonOn();
}

// The counter is not moved here. The entered basket zone disappears after half a second, well
// before Onitems runs at two seconds.
void PlayerScript::BasketLevel4(GameObject&) {
    Off(Need(Manager(), &GameManager::Harvest));
    BoardTruck();
    Checkpoint(1);
    NextTask();
    Later("Onitems", 2);
    Later("onscene2", 0.5);
}

// The counter moves at once but Onitems comes 8 seconds later, so it finds the new value unless
// another step has changed it meanwhile.
void PlayerScript::BasketLevel5(GameObject&) {
    ++counter;
    BodyOff();
    ControlsOff();
    On(Need(&PlayerScript::cowwashcutscen));
    Later("Onitems", 8);
    Later("onscene2", 0.5);
    Checkpoint(1);
    NextTask();
}

// The tractor needs a wider view than the truck; no other boarding touches the camera settings.
void PlayerScript::BasketLevel6(GameObject&) {
    // The wider camera settings are in place before the view switches over, so the first picture
    // of the tractor already uses them.
    ++counter;
    FollowCamera& camera = RequireComponent<FollowCamera>(Need(Manager(), &GameManager::RccCamera));
    camera.distance = 12;
    camera.height = 3;
    Off(Need(Manager(), &GameManager::Truck));
    VehicleView();
    CameraTargets(Need(Manager(), &GameManager::Tractor));
    StartEngine(Need(Manager(), &GameManager::Tractor));
    ChildOn(Need(Manager(), &GameManager::Tractor), 1);
    Checkpoint(8);
    NextTask();
    Later("onscene2", 0.2);
}

// The same hand-over as on level 6, but to the harvester and with the camera's distance and height
// left as they are.
void PlayerScript::BasketLevel7(GameObject&) {
    ++counter;
    Off(Need(Manager(), &GameManager::Truck));
    VehicleView();
    CameraTargets(Need(Manager(), &GameManager::Harvest));
    StartEngine(Need(Manager(), &GameManager::Harvest));
    Checkpoint(7);
    NextTask();
    Later("onscene2", 0.2);
}

// The counter is left alone because the first "well1" visit, in Well1Level8, starts the hens'
// cutscene only at 0.
void PlayerScript::BasketLevel8(GameObject&) {
    Off(Need(Manager(), &GameManager::Harvest));
    BoardTruck();
    Checkpoint(1);
    NextTask();
    Later("onscene2", 0.1);
}

// The counter moves only when the pick button is pressed.
void PlayerScript::BasketLevel9(GameObject&) { PickButtonOn(); }

// ---- "basket1" (sound and zone off done)

void PlayerScript::Basket1Level1(GameObject&) {
    Off(Need(&PlayerScript::waterbucket));
    NextTask();
    Checkpoint(2);
    On(Need(&PlayerScript::Basket1));
}

// Neither counter nor checkpoint moves here; the level goes on from the vegetable panel.
void PlayerScript::Basket1Level2(GameObject&) {
    On(Need(&PlayerScript::vegselection));
    On(Need(&PlayerScript::Basket1));
}

void PlayerScript::Basket1Level3(GameObject&) {
    ++counter;
    // The bucket becomes a child of the washing place, so it no longer follows whatever carried it
    // before.
    PlaceAt(Need(&PlayerScript::vegbucket), Need(&PlayerScript::washingpositionkitchen));
    BodyOff();
    On(Need(&PlayerScript::washingcutscene));
    ControlsOff();
    PickButtonOff();
    Later("Onitems", 10);
}

void PlayerScript::Basket1Level5(GameObject&) {
    ++counter;
    ControlsOff();
    On(Need(&PlayerScript::milkingcutscen));
    BodyOff();
    Later("Onitems", 5);
}

// Four visits offer the four wheat packs; the fifth sells them.
void PlayerScript::Basket1Level7(GameObject&) {
    // Each offer adds one, so visits at 1, 2, 3 and 4 leave 2, 3, 4 and 5. At 5 WellLevel7 lets
    // the farmer board the truck without moving the counter, so the next visit here still finds 5
    // and sells.
    switch (counter) {
    case 1: case 2: case 3: case 4:
        PickButtonOn();
        ++counter;
        ControlsOff();
        break;
    case 5:
        // Moving to 6 at once keeps another visit during the 11 seconds from starting the sale
        // again.
        counter = 6;
        On(Need(&PlayerScript::wheatsellingscene));
        BodyOff();
        Later("Onitems", 11);
        break;
    }
}

void PlayerScript::Basket1Level8(GameObject&) {
    // Feeding starts only at 3; at other counts the visit ends with the common steps. The counter
    // stays at 3 for Onitems to find.
    switch (counter) {
    case 3:
        On(Need(&PlayerScript::feedcutscene));
        BodyOff();
        Later("Onitems", 5);
        break;
    }
}

void PlayerScript::Basket1Level9(GameObject&) {
    // The hen feed leaves its first place and appears in the cage in the same step. The counter
    // stays at 1.
    switch (counter) {
    case 1:
        SwapMovesTo(grasspickcontroll);
        Off(Need(Manager(), &GameManager::henfeed));
        On(Need(Manager(), &GameManager::feedincage));
        Checkpoint(2);
        NextTask();
        break;
    }
}

// ---- "well" (zone off and sound done)

void PlayerScript::WellLevel1(GameObject&) {
    On(Need(&PlayerScript::cutscene));
    BodyOff();
    // The well's own Animator is enabled together with the cutscene, and WaterFullCoroutine1
    // handles the timing that other rows leave to Onitems.
    RequireComponent<Animator>(Need(&PlayerScript::well)).SetEnabled(true);
    ControlsOff();
    StartCoroutine(WaterFullCoroutine1());
}

void PlayerScript::WellLevel2(GameObject&) {
    // The follow-up is onscene1, not Onitems, so the counter is not what leads the level on from
    // here.
    Play("Pick_Mid");
    Later("onscene1", 2);
}

// Controls are not switched off here, unlike on level 4, so the farmer can still walk while the
// button is offered.
void PlayerScript::WellLevel3(GameObject&) {
    ++counter;
    PickButtonOn();
}

void PlayerScript::WellLevel4(GameObject&) {
    PickButtonOn();
    ++counter;
    ControlsOff();
}

void PlayerScript::WellLevel5(GameObject&) {
    // The two cans are offered at 3 and 4. The counter is not moved here, so the button's step
    // finds the same value as this row.
    switch (counter) {
    case 3: case 4:
        PickButtonOn();
        ControlsOff();
        break;
    }
}

void PlayerScript::WellLevel7(GameObject&) {
    switch (counter) {
    case 5:
        BoardTruck();
        Checkpoint(3);
        break;
    }
}

// The counter is not moved, so the follow-up after 5 seconds works from the count the farmer
// arrived with.
void PlayerScript::WellLevel8(GameObject&) {
    On(Need(&PlayerScript::cagecutscene));
    BodyOff();
    Later("Onitems", 5);
}

// The eggs show at once, while the pick-up animation is still playing; Onitems follows after 2
// seconds with the counter already raised.
void PlayerScript::WellLevel9(GameObject&) {
    ++counter;
    Play("Pick_Mid");
    Later("Onitems", 2);
    On(Need(&PlayerScript::eggs));
    Checkpoint(3);
    NextTask();
}

// ---- "well1" (zone off and sound done)

void PlayerScript::Well1Level3(GameObject&) {
    ++counter;
    PlaceAt(Need(&PlayerScript::vegbucket), Need(&PlayerScript::Kitchenposition));
    BodyOff();
    // The chosen vegetable is switched on before the cutting cutscene starts. A stored choice
    // outside the list shows none, and the cutscene still runs.
    ShowChosen(&PlayerScript::cuttingveg);
    ControlsOff();
    On(Need(&PlayerScript::cuttingcutscene));
    NextTask();
    Later("Onitems", 6);
}

void PlayerScript::Well1Level4(GameObject&) {
    // Odd counts offer an item and move on, 1 to 2 and 3 to 4, so the button acts at 2 and 4. A
    // visit at 2 does nothing more, and the count must have reached 4 before the truck can be
    // boarded.
    switch (counter) {
    case 1: case 3:
        PickButtonOn();
        ++counter;
        ControlsOff();
        break;
    case 4: {
        counter = 5;
        ReBoardTruck();
        Checkpoint(6);
        // The truck came in nose first; it leaves the way it came.
        Transform& truck = Need(Manager(), &GameManager::Truck).transform();
        // Multiplying on the right turns the truck about its own upright axis, in place: a level
        // truck heading 30 degrees ends up heading 210.
        truck.localRotation = truck.localRotation * Quaternion::Euler(0, 180, 0);
        break;
    }
    }
}

void PlayerScript::Well1Level5(GameObject&) {
    // The first can goes to place 7 on the vehicle at count 3, leaving 4; the second goes to place
    // 8 at 5, leaving 6, and only then does a visit board the truck. Other counts put the can away
    // and restore the moves without loading anything.
    switch (counter) {
    case 3:
        VehicleChildOn(7);
        Checkpoint(2);
        CheckpointChildOn(2, 3);
        ++counter;
        Off(Need(&PlayerScript::milkcan));
        SwapMovesTo(grasspickcontroll);
        break;
    case 5:
        VehicleChildOn(8);
        Checkpoint(5);
        NextTask();
        ++counter;
        Off(Need(&PlayerScript::milkcan));
        SwapMovesTo(grasspickcontroll);
        break;
    case 6:
        ReBoardTruck();
        Checkpoint(6);
        break;
    default:
        Off(Need(&PlayerScript::milkcan));
        SwapMovesTo(grasspickcontroll);
        break;
    }
}

void PlayerScript::Well1Level8(GameObject&) {
    // At 0 the counter is set to 1 before the cutscene, so a second visit cannot start it again.
    // At 4 the truck is boarded and the counter stays at 4.
    switch (counter) {
    case 0:
        counter = 1;
        On(Need(&PlayerScript::hencutscene));
        BodyOff();
        Later("Onitems", 5);
        break;
    case 4:
        ReBoardTruck();
        Checkpoint(8);
        NextTask();
        break;
    }
}

void PlayerScript::Well1Level9(GameObject&) {
    // The truck is boarded only once the count is exactly 9; at other counts the visit has no
    // effect beyond the sound and the zone going off.
    switch (counter) {
    case 9:
        ReBoardTruck();
        Checkpoint(6);
        break;
    }
}

}  // namespace furrow
