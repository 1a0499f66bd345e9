#include "platform/Camera.h"

#include "platform/Engine.h"

namespace furrow {

Camera* Camera::MainOf(Engine& engine) {
    std::vector<Camera*> cameras;
    for (Component* c : engine.components())
        if (auto* camera = dynamic_cast<Camera*>(c)) cameras.push_back(camera);
    return MainAmong(cameras);
}

Camera* Camera::MainAmong(const std::vector<Camera*>& cameras) {
    Camera* first = nullptr;
    for (Camera* camera : cameras) {
        if (!camera->isActiveAndEnabled() || camera->gameObject().destroyed()) continue;
        if (camera->gameObject().CompareTag("MainCamera")) return camera;
        if (!first) first = camera;
    }
    return first;
}

}  // namespace furrow
