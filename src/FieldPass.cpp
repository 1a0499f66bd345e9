/*
 * Switches a checkpoint marker of the current level and brings the current tractor to a halt.
 */
#include "FieldPass.h"

#include "platform/Collider.h"
#include "platform/Renderer.h"
#include "platform/SceneError.h"
#include "platform/TypeRegistry.h"
#include "platform/VehicleController.h"
#include "scripts/GameManager.h"
#include "scripts/leveldata.h"

namespace furrow::FieldPass {

void Checkpoint(int i, bool active) { RefAt(leveldata::Current().Checkpoints, i, "leveldata.Checkpoints").SetActive(active); }

void StopTractor() {
    GameObject& tractor = Ref(GameManager::Current().Tractor, "GameManager.Tractor");
    // Without this a moving tractor could roll on after its engine stops; a kinematic body ignores
    // forces.
    RequireComponent<Rigidbody>(tractor).isKinematic = true;
    RequireComponent<VehicleController>(tractor).KillEngine();
}

}  // namespace furrow::FieldPass
