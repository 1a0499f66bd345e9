#include "platform/Camera.h"

#include "platform/Engine.h"

namespace furrow {

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Component* c : Engine::Current().components()) {
        auto* camera = dynamic_cast<Camera*>(c);
        if (!camera || !camera->isActiveAndEnabled() || camera->gameObject().destroyed()) continue;
        if (camera->gameObject().CompareTag("MainCamera")) return camera;
        if (!first) first = camera;
    }
    return first;
}

}  // namespace furrow
