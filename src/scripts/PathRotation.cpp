#include "scripts/PathRotation.h"

#include "platform/Quaternion.h"
#include "platform/TypeRegistry.h"

namespace furrow {

void PathRotation::Start() { Invoke("SetRotation", 0.5); }

void PathRotation::SetRotation() { transform().SetRotation(Quaternion::Euler(90, 0, 0)); }

void PathRotation::Register(TypeRegistry& registry) {
    // Registered so the delayed call can name it.
    registry.Add<PathRotation>("PathRotation").CallsLater("SetRotation").Op("SetRotation", &PathRotation::SetRotation);
}

}  // namespace furrow
