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
    Camera* main = nullptr;
    bool mainTagged = false;
    for (Camera* camera : cameras) {
        if (!camera->isActiveAndEnabled() || camera->gameObject().destroyed()) continue;
        bool tagged = camera->gameObject().CompareTag("MainCamera");
        if (!main || camera->priority > main->priority ||
            (camera->priority == main->priority && tagged && !mainTagged)) {
            main = camera;
            mainTagged = tagged;
        }
    }
    return main;
}

}  // namespace furrow
