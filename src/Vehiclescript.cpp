#include "Vehiclescript.h"

#include <string>

#include "FirebaseManager/Scripts/FirebaseManager.h"
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/Debug.h"
#include "platform/FieldCodec.h"
#include "platform/PlayerPrefs.h"
#include "platform/SceneError.h"
#include "platform/TypeRegistry.h"
#include "platform/VehicleController.h"
#include "scripts/GameManager.h"
#include "scripts/LevelManger.h"
#include "scripts/PlayerScript.h"
#include "scripts/StoredKeys.h"
#include "scripts/TaskSteps.h"

namespace furrow {

using namespace TaskSteps;

namespace {
constexpr const char* kModeName = "offroad";
}  // namespace

void Vehiclescript::Start() {
    // A vehicle without a controller is accepted here, whereas LeaveVehicle requires one.
    if (auto* controller = GetComponent<VehicleController>()) controller->KillEngine();
}

void Vehiclescript::OnTriggerEnter(Collider& other) {
    GameObject& zone = other.gameObject();
    const std::string& tag = zone.tag;
    if (tag == "basket1") EnterBasket1(zone);
    else if (tag == "well") EnterWell(zone);
    else if (tag == "well1") EnterWell1(zone);
    else if (tag == "finish") EnterFinish(zone);
    else if (tag == "fail") EnterFail();
}

void Vehiclescript::LeaveVehicle() {
    GameManager& manager = GameManager::Current();
    On(Need(manager, &GameManager::PlayerCamera));
    GameObject& farmer = Need(manager, &GameManager::Player).gameObject();
    On(farmer);
    ControlsOn();
    Transform& exit = Need(&Vehiclescript::PlayerPostion);
    farmer.transform().SetPosition(exit.position());
    farmer.transform().SetRotation(exit.rotation());
    Off(Need(manager, &GameManager::RccCamera));
    Off(Need(manager, &GameManager::RccCanves));
    Park(gameObject());
    TruckDriverOff();
}

void Vehiclescript::EnterBasket1(GameObject& zone) {
    // The zone goes off before the level is looked at, so it is spent even in a level that has no
    // case below.
    Off(zone);
    switch (Level()) {
        case 4:
            // The first visit moves the counter from 0 to 1 and opens checkpoint 2. The next opens
            // checkpoint 4 and leaves the counter at 1. The farmer gets out whatever the counter
            // says.
            if (counter == 0) {
                counter = 1;
                Checkpoint(2);
                NextTask();
            } else if (counter == 1) {
                Debug::Log("123123");
                Checkpoint(4);
                NextTask();
            }
            LeaveVehicle();
            break;
        case 5:
        case 9:
            Checkpoint(7);
            NextTask();
            LeaveVehicle();
            break;
        case 6:
            // The ploughs come to life; the farmer stays in the tractor.
            NextTask();
            RequireComponent<Animator>(Need(GameManager::Current(), &GameManager::hal)).SetEnabled(true);
            RequireComponent<Animator>(Need(GameManager::Current(), &GameManager::hal2)).SetEnabled(true);
            break;
        case 8:
            Checkpoint(2);
            NextTask();
            LeaveVehicle();
            break;
        default: break;
    }
}

void Vehiclescript::EnterWell(GameObject& zone) {
    if (Level() != 6) return;
    const int plough = PlayerPrefs::GetInt(StoredKeys::kFirstPlough, 0);
    ++counter;
    Off(zone);
    // The plough the tractor carries is hidden; its counterpart standing in the field is shown.
    GameManager& manager = GameManager::Current();
    if (plough == 1) {
        Off(Need(manager, &GameManager::hal));
        On(Need(manager, &GameManager::halfield));
    } else {
        Off(Need(manager, &GameManager::hal2));
        On(Need(manager, &GameManager::hal2field));
    }
    On(Need(manager, &GameManager::ploughconecter));
    Checkpoint(3);
    NextTask();
}

void Vehiclescript::EnterWell1(GameObject& zone) {
    Off(zone);
    const int level = Level();
    if (level == 7) {
        LeaveVehicle();
        NextTask();
        Checkpoint(6);
        return;
    }
    if (level != 6) return;
    GameManager& manager = GameManager::Current();
    // Once EnterWell has made the counter 1, four visits run in turn: seeder and seed selection on
    // (1 to 2), a pass that only counts (2 to 3), seeder swapped for offseeder (3 to 4), water
    // tanker on (4 to 5). Checkpoints 4, 6 and 7 open along the way. Each visit needs an active
    // zone, since entering switches it off.
    switch (counter) {
        case 1:
            On(Need(manager, &GameManager::seeder));
            On(Need(Need(manager, &GameManager::Player), &PlayerScript::seedselection));
            Checkpoint(4);
            NextTask();
            counter = 2;
            break;
        case 2: counter = 3; break;
        case 3:
            Off(Need(manager, &GameManager::seeder));
            On(Need(manager, &GameManager::offseeder));
            Checkpoint(6);
            NextTask();
            counter = 4;
            break;
        case 4:
            On(Need(manager, &GameManager::watertanker));
            Checkpoint(7);
            NextTask();
            counter = 5;
            break;
        default: break;  // before the "well" zone, or after the tanker: the zone just goes
    }
}

void Vehiclescript::EnterFinish(GameObject& zone) {
    switch (Level()) {
        case 6:
            Off(zone);
            On(Need(GameManager::Current(), &GameManager::rainparticle));
            break;
        case 7:
            // Only the marker goes: the finish zone itself stays active.
            CheckpointOff(7);
            if (GameObject* roller = harvestroller.get()) RequireComponent<Animator>(*roller).SetEnabled(true);
            NextTask();
            break;
        case 8:
            Off(Need(GameManager::Current(), &GameManager::RccCamera));
            Off(Need(GameManager::Current(), &GameManager::RccCanves));
            CompleteLevel(*this);
            break;
        default: break;
    }
}

void Vehiclescript::EnterFail() {
    // The vehicle keeps driving: leaving the road is reported and the failure panel shown.
    FirebaseManager::Instance()->FailLevelWithModeName(kModeName, Level());
    On(Need(LevelManger::Current(), &LevelManger::failpanel));
}

void Vehiclescript::Register(TypeRegistry& registry) {
    registry.Add<Vehiclescript>("Vehiclescript")
        .Field("PlayerPostion", &Vehiclescript::PlayerPostion)
        .Field("counter", &Vehiclescript::counter)
        .Field("harvestroller", &Vehiclescript::harvestroller).Optional().With<Animator>()
        .Op("LeaveVehicle", &Vehiclescript::LeaveVehicle);
}

}  // namespace furrow
