#include "desktop/KeyHint.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace furrow::desktop {
namespace {
bool Shown(const Engine& engine, const std::string& path) {
    for (Scene* scene : engine.loadedScenes())
        if (GameObject* object = scene->Find(path); object && object->activeInHierarchy()) return true;
    return false;
}
}  // namespace

bool KeyHint::Due(Engine& engine) {
    if (options_.text.empty()) return false;
    for (const std::string& path : options_.shownWith)
        if (Shown(engine, path)) return true;
    if (!options_.firstPlay || options_.firstPlayWith.empty()) return false;
    const double now = engine.time().unscaledTime;
    if (!firstFrom_ && Shown(engine, options_.firstPlayWith)) firstFrom_ = now;
    return firstFrom_ && now - *firstFrom_ < options_.firstSeconds;
}

}  // namespace furrow::desktop
