#pragma once
#include "platform/GameObject.h"

namespace furrow {

/// What the field-pass components (ploughing, seeding, watering, re-arming the tiles) share.
namespace FieldPass {

/// A pass is done at this many tiles, whatever a progress bar's denominator says.
inline constexpr int kTiles = 185;
/// The tag of a field tile.
inline constexpr const char* kTileTag = "Garbage";

/// Parks the tractor: kinematic body, engine off. Closing the field-work message releases it.
void StopTractor();

}  // namespace FieldPass
}  // namespace furrow
