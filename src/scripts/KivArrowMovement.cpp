/*
 * Slides a texture offset across a list of renderers, recomputed from game time each frame.
 */
#include "scripts/KivArrowMovement.h"

#include <cstddef>

#include "platform/FieldCodec.h"
#include "platform/Renderer.h"
#include "platform/Time.h"
#include "platform/Vector2.h"
#include "platform/TypeRegistry.h"

namespace furrow {

// Nothing accumulates between frames, so changing Movementspeed makes the offset jump: at 10 s,
// going from 0.5 to 0.6 moves U from 5 to 6.
void KivArrowMovement::Update() {
    // Multiplied in double: game time keeps its precision however long the level runs.
    const Vector2 offset{static_cast<float>(Time::time() * Movementspeed), 1};
    for (std::size_t i = 0; i < ArrowMaterial.size(); ++i)
        NeedAt(&KivArrowMovement::ArrowMaterial, static_cast<long long>(i)).material.mainTextureOffset = offset;
}

void KivArrowMovement::Register(TypeRegistry& registry) {
    registry.Add<KivArrowMovement>("KivArrowMovement")
        .Field("Movementspeed", &KivArrowMovement::Movementspeed)
        .Field("ArrowMaterial", &KivArrowMovement::ArrowMaterial);
}

}  // namespace furrow
