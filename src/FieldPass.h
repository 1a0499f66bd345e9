#pragma once
#include "platform/GameObject.h"

namespace furrow {

class GameManager;
class leveldata;

/// What the field-pass components (ploughing, seeding, watering, re-arming the tiles) share.
namespace FieldPass {

/// A pass is done at this many tiles, whatever a progress bar's denominator says.
inline constexpr int kTiles = 185;
/// The tag of a field tile.
inline constexpr const char* kTileTag = "Garbage";

/// The live gameplay manager; a scene error when there is none.
GameManager& Manager();
/// The current level's task list; a scene error when there is none.
leveldata& Tasks();
/// Shows or hides checkpoint marker i of the current level.
void Checkpoint(int i, bool active);
/// Parks the tractor: kinematic body, engine off. Closing the field-work message releases it.
void StopTractor();

/// The T on object; a scene error naming the object when it has none.
/// (Defined for the tile's Renderer and BoxCollider and the tractor's Rigidbody and VehicleController.)
template <class T>
T& ComponentOn(GameObject& object);

}  // namespace FieldPass
}  // namespace furrow
