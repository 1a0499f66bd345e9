// The farmer's station rows for the "vehicle", "finish", "eggplant" and "fail" zones: loading places
// at the truck, delivery and market zones, collectable vegetables and eggs, and failing zones.
#include "platform/Debug.h"
#include "platform/ParticleSystem.h"
#include "platform/SceneError.h"
#include "scripts/GameManager.h"
#include "scripts/LevelManger.h"
#include "scripts/PlayerScript.h"
#include "scripts/TaskSteps.h"

namespace furrow {

using namespace TaskSteps;

// ---- "vehicle" (sound done; the zone goes off only where a row says so)

// Grass bundles go onto the truck and, after the drive, come off it again.
void PlayerScript::VehicleLevel4(GameObject& zone) {
    ZoneOff(zone);
    Off(Need(&PlayerScript::checkpoint5th));
    Off(Need(&PlayerScript::grassbundlehand));
    switch (counter) {
    case 2:
        counter = 3;
        VehicleChildOn(4);
        Checkpoint(3);
        CheckpointChildOn(3, 4);
        CheckpointChildOff(3, 3);
        SwapMovesTo(grasspickcontroll);
        break;
    case 4:
        VehicleChildOn(3);
        NextTask();
        Checkpoint(5);
        SwapMovesTo(grasspickcontroll);
        break;
    case 5: case 7:
        PickButtonOn();
        ++counter;
        ControlsOff();
        break;
    }
}

// The four wheat packs go to the truck's places 5, 6, 17 and 18; "basket1" counts them.
void PlayerScript::VehicleLevel7(GameObject& zone) {
    ZoneOff(zone);
    Off(Need(&PlayerScript::wheatpackhand));
    switch (counter) {
    case 2:
        VehicleChildOn(5);
        Checkpoint(1);
        SwapMovesTo(grasspickcontroll);
        break;
    case 3:
        VehicleChildOn(6);
        Checkpoint(1);
        SwapMovesTo(grasspickcontroll);
        break;
    case 4:
        VehicleChildOn(17);
        Checkpoint(1);
        SwapMovesTo(grasspickcontroll);
        break;
    case 5:
        VehicleChildOn(18);
        Checkpoint(2);
        NextTask();
        SwapMovesTo(grasspickcontroll);
        break;
    }
}

void PlayerScript::VehicleLevel8(GameObject& zone) {
    ZoneOff(zone);
    switch (counter) {
    case 1:
        // Without the carry moves the hens are never handed over, so the step waits.
        if (!CanSwapTo(newController)) break;
        ++counter;
        SwapMovesTo(newController);
        Later("Onitems", 0.1);
        break;
    case 3:
        SwapMovesTo(grasspickcontroll);
        Off(Need(&PlayerScript::handhens));
        Checkpoint(6);
        NextTask();
        break;
    case 4:
        SwapMovesTo(grasspickcontroll);
        Off(Need(&PlayerScript::handfeed));
        On(Need(Manager(), &GameManager::feedinvehicle));
        Checkpoint(7);
        NextTask();
        break;
    }
}

// The egg crate goes onto the truck, whatever the counter.
void PlayerScript::VehicleLevel9(GameObject& zone) {
    ++counter;
    ZoneOff(zone);
    Off(Need(&PlayerScript::waypointlevel9));
    Off(Need(&PlayerScript::vegbucket));
    VehicleChildOn(9);
    Checkpoint(5);
    NextTask();
}

// ---- "finish" (sound, zone off and next task done, in every level)

void PlayerScript::FinishLevel1(GameObject&) {
    switch (counter) {
    case 2:
        counter = 3;
        PickButtonOn();
        break;
    }
}

// One bundle per entry: entering with 6 puts the first down and stops there.
void PlayerScript::FinishLevel4(GameObject&) {
    switch (counter) {
    case 6:
        counter = 7;
        Off(Need(&PlayerScript::grassbundlehand));
        Checkpoint(4);
        On(Need(&PlayerScript::checkpoint9th));
        On(Need(&PlayerScript::sarvegrass));
        SwapMovesTo(grasspickcontroll);
        break;
    case 8:
        counter = 9;
        Off(Need(&PlayerScript::grassbundlehand));
        Checkpoint(4);
        On(Need(&PlayerScript::checkpoint9th));
        On(Need(&PlayerScript::sarvegrass1));
        if (SwapMovesTo(grasspickcontroll)) Debug::Log("last12");
        Later("Onitems", 2);
        break;
    }
}

void PlayerScript::FinishLevel5(GameObject&) {
    On(Need(&PlayerScript::milksellingcutscene));
    BodyOff();
    Later("Onitems", 11);
}

void PlayerScript::FinishLevel9(GameObject&) {
    BodyOff();
    On(Need(&PlayerScript::eggssellingcutscene));
    Later("Onitems", 11);
}

// ---- "eggplant" (sound done; only while the round is not complete)

// The picked vegetable stays in place: only its trigger, its particles and, through onscene,
// its two visible parts go.
void PlayerScript::EggplantLevel2(GameObject& zone) {
    ++counter;
    ControlsOff();
    ShowChosen(&PlayerScript::basketveg);
    Play("pickvegetable");
    if (zone.transform().childCount() > 0) {
        Later("onscene", 4);
        vegchild = &zone;
    }
    ColliderOff(zone);
    // Folders need not carry particles (the pickable state starts them only where present).
    if (auto* particles = zone.GetComponent<ParticleSystem>()) particles->Stop();
    Later("Onitems", 6);
    if (counter == 6) Manager().DisableOutlines(SelectedVegetable());
}

// Eggs count only once the hen house is reached (counter 2).
void PlayerScript::EggplantLevel9(GameObject& zone) {
    if (counter < 2) return;
    ++counter;
    ControlsOff();
    Play("pickvegetable");
    ZoneOff(zone);
    Later("Onitems", 4);
    On(Need(Manager(), &GameManager::eggsbucket));
    if (counter == 8) {
        ControlsOn();
        Manager().isAllCollected = true;
        NextTask();
        Checkpoint(4);
        On(Need(&PlayerScript::waypointlevel9));
    }
}

// ---- "fail": no sound, nothing else changes

void PlayerScript::FailAnyLevel(GameObject&) { On(Need(Lifecycle(), &LevelManger::failpanel)); }

}  // namespace furrow
