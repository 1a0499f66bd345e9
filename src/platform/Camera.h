#pragma once
#include <vector>

#include "platform/Component.h"

namespace furrow {

class Engine;

/// A view into the scene along its object's forward (+Z), up being its object's up (+Y);
/// the front-end draws through the main camera.
class Camera : public Component {
public:
    /// Vertical field of view in degrees.
    float fieldOfView = 60;

    /// The main camera among the engine's loaded scenes; nullptr when there is none.
    static Camera* MainOf(Engine& engine);
    /// The rule MainOf() follows, over cameras listed in walk order: the first enabled camera on an
    /// active object tagged "MainCamera", else the first enabled camera on an active object.
    static Camera* MainAmong(const std::vector<Camera*>& cameras);
};

}  // namespace furrow
