#pragma once
#include "platform/Component.h"

namespace furrow {

/// A view into the scene; the front-end draws through the main camera.
class Camera : public Component {
public:
    float fieldOfView = 60;

    /// The first enabled camera on an active object tagged "MainCamera", else the first enabled
    /// camera on an active object; nullptr when there is none.
    static Camera* main();
};

}  // namespace furrow
