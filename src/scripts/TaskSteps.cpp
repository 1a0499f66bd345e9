#include "scripts/TaskSteps.h"

#include "platform/Collider.h"
#include "platform/Component.h"
#include "platform/FollowCamera.h"
#include "platform/GameObject.h"
#include "platform/SceneError.h"
#include "platform/TypeRegistry.h"
#include "platform/VehicleController.h"
#include "scripts/GameManager.h"
#include "scripts/LevelManger.h"
#include "scripts/LevelManges.h"
#include "scripts/PlayerScript.h"
#include "scripts/leveldata.h"

namespace furrow::TaskSteps {
namespace {

GameObject& Marker(int i) { return RefAt(leveldata::Current().Checkpoints, i, "leveldata.Checkpoints"); }

GameObject& Truck() { return Ref(GameManager::Current().Truck, "GameManager.Truck"); }

}  // namespace

int Level() { return LevelManges::Levelnumber; }

void On(GameObject& object) { object.SetActive(true); }

void Off(GameObject& object) { object.SetActive(false); }

void ChildOn(GameObject& object, int k) { On(object.transform().GetChild(k).gameObject()); }

void ChildOff(GameObject& object, int k) { Off(object.transform().GetChild(k).gameObject()); }

void ZoneOff(GameObject& zone) { Off(zone); }

void ColliderOff(GameObject& object) { RequireComponent<BoxCollider>(object).SetEnabled(false); }

void ControlsOff() { Off(Ref(GameManager::Current().canves, "GameManager.canves")); }

void ControlsOn() { On(Ref(GameManager::Current().canves, "GameManager.canves")); }

void Checkpoint(int i) { On(Marker(i)); }

void CheckpointOff(int i) { Off(Marker(i)); }

void CheckpointChildOn(int i, int k) { ChildOn(Marker(i), k); }

void CheckpointChildOff(int i, int k) { ChildOff(Marker(i), k); }

void NextTask() { leveldata::Current().NextTask(); }

void VehicleView() {
    GameManager& m = GameManager::Current();
    Off(Ref(m.PlayerCamera, "GameManager.PlayerCamera"));
    Off(Ref(m.Player, "GameManager.Player").gameObject());
    Off(Ref(m.canves, "GameManager.canves"));
    On(Ref(m.RccCamera, "GameManager.RccCamera"));
    On(Ref(m.RccCanves, "GameManager.RccCanves"));
}

void CameraTargets(GameObject& target) {
    GameObject& camera = Ref(GameManager::Current().RccCamera, "GameManager.RccCamera");
    RequireComponent<FollowCamera>(camera).SetTarget(&target.transform());
}

void StartEngine(GameObject& vehicle) { RequireComponent<VehicleController>(vehicle).StartEngine(); }

void Park(GameObject& vehicle) {
    RequireComponent<Rigidbody>(vehicle).isKinematic = true;
    RequireComponent<VehicleController>(vehicle).KillEngine();
}

void TruckDriverOn() { ChildOn(Truck(), 16); }

void TruckDriverOff() { ChildOff(Truck(), 16); }

void PlaceAt(GameObject& item, Transform& anchor) {
    Transform& moved = item.transform();
    moved.SetParent(&anchor, true);
    moved.SetPosition(anchor.position());
    moved.SetRotation(anchor.rotation());
}

void CompleteLevel(Component& owner) { owner.StartCoroutine(LevelManger::Current().LevelComplete()); }

}  // namespace furrow::TaskSteps
