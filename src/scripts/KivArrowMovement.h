#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace furrow {

class Renderer;
class TypeRegistry;

/// Scrolls the guide arrows' texture along U with game time. The offset is absolute (time x
/// speed, V always 1), so every listed material shows the same offset in the same frame.
class KivArrowMovement : public Component {
public:
    /// Texture units per second.
    float Movementspeed = 0;
    /// The renderers drawn with the arrow material: a material lives in its renderer here.
    std::vector<Handle<Renderer>> ArrowMaterial;

    void Update() override;

    static void Register(TypeRegistry& registry);
};

}  // namespace furrow
