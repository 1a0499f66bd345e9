#pragma once

namespace furrow {

class Component;
class GameObject;
class Transform;

/// The steps the task scripts are written in: the farmer's script, the vehicle script and the
/// field passes. Every reference a step reaches through the gameplay manager or the task list is
/// checked: an unset one stops the handler with a contained scene error that names the field, and
/// the steps done so far stay done. The farmer's own steps (sound, pick button, body, swap moves,
/// later M t s) act on his fields and stay with PlayerScript.
namespace TaskSteps {

/// The current level number, 1 to 9.
int Level();

/// X on / X off.
void On(GameObject& object);
void Off(GameObject& object);
/// Child k of X on / off.
void ChildOn(GameObject& object, int k);
void ChildOff(GameObject& object, int k);
/// The entered zone off.
void ZoneOff(GameObject& zone);
/// The object's box collider disabled.
void ColliderOff(GameObject& object);

/// Controls off / on: the gameplay manager's `canves`.
void ControlsOff();
void ControlsOn();

/// Checkpoint i: marker i of the level's task list shown / hidden.
void Checkpoint(int i);
void CheckpointOff(int i);
/// Child k of checkpoint marker i on / off.
void CheckpointChildOn(int i, int k);
void CheckpointChildOff(int i, int k);
/// Next task: the task list advances its text.
void NextTask();

/// Vehicle view: the farmer, his camera and controls off, the vehicle camera and controls on.
void VehicleView();
/// The follow camera on the manager's RccCamera targets the object.
void CameraTargets(GameObject& target);
/// The vehicle controller on the object starts its engine.
void StartEngine(GameObject& vehicle);
/// The vehicle parked: kinematic body, engine off.
void Park(GameObject& vehicle);
/// The truck's driver (its child 16) shown / hidden.
void TruckDriverOn();
void TruckDriverOff();

/// `item` becomes a child of `anchor` and takes the anchor's world position and rotation.
void PlaceAt(GameObject& item, Transform& anchor);
/// Complete level: the level lifecycle's completion, run as a sequence owned by `owner`.
void CompleteLevel(Component& owner);

}  // namespace TaskSteps
}  // namespace furrow
