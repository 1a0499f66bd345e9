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
    /// The highest-priority candidate is main; the on-foot and vehicle views are 0, a view that
    /// should take over while its object is active (a cutscene's) is above.
    int priority = 0;

    /// The main camera among the engine's loaded scenes; nullptr when there is none.
    static Camera* MainOf(Engine& engine);
    /// The rule MainOf() follows, over cameras listed in walk order: among the enabled cameras on
    /// active objects, those of the highest priority; of them the first tagged "MainCamera", else
    /// the first.
    static Camera* MainAmong(const std::vector<Camera*>& cameras);
};

}  // namespace furrow
