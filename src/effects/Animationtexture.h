#pragma once
#include "platform/Component.h"
#include "platform/Vector2.h"

namespace furrow {

class TypeRegistry;

/// Scrolls the texture of its object's renderer at a steady velocity (a moving belt, flowing
/// water), after the frame's ordinary updates. While the renderer is hidden the offset runs on
/// unseen, so the surface shows where it would have been when it reappears.
class Animationtexture : public Component {
public:
    /// Texture units per second.
    Vector2 Animationspeed{-0.5f, 0};

    void LateUpdate() override;

    static void Register(TypeRegistry& registry);

private:
    /// The offset accumulated so far.
    Vector2 uvOffset;
};

}  // namespace furrow
