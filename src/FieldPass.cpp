#include "FieldPass.h"

#include "platform/Collider.h"
#include "platform/Renderer.h"
#include "platform/SceneError.h"
#include "platform/TypeRegistry.h"
#include "platform/VehicleController.h"
#include "scripts/GameManager.h"
#include "scripts/leveldata.h"

namespace furrow::FieldPass {

GameManager& Manager() { return Ref(GameManager::instance, "GameManager.instance"); }

leveldata& Tasks() { return Ref(leveldata::instance, "leveldata.instance"); }

void Checkpoint(int i, bool active) { RefAt(Tasks().Checkpoints, i, "leveldata.Checkpoints").SetActive(active); }

template <class T>
T& ComponentOn(GameObject& object) {
    T* component = object.GetComponent<T>();
    if (!component) throw SceneError("\"" + object.Path() + "\" has no " + TypeRegistry::Instance().NameOf<T>());
    return *component;
}

template Renderer& ComponentOn<Renderer>(GameObject&);
template BoxCollider& ComponentOn<BoxCollider>(GameObject&);
template Rigidbody& ComponentOn<Rigidbody>(GameObject&);
template VehicleController& ComponentOn<VehicleController>(GameObject&);

void StopTractor() {
    GameObject& tractor = Ref(Manager().Tractor, "GameManager.Tractor");
    ComponentOn<Rigidbody>(tractor).isKinematic = true;
    ComponentOn<VehicleController>(tractor).KillEngine();
}

}  // namespace furrow::FieldPass
