#pragma once
#include <functional>

#include "platform/Canvas.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace furrow {

/// Whether a widget lies on the panel or inside it.
inline bool Below(const Component& widget, const GameObject& panel) {
    for (const Transform* t = &widget.transform(); t; t = t->parent())
        if (&t->gameObject() == &panel) return true;
    return false;
}

/// Shows each panel of the active scene, what lies straight under each canvas, alone over the
/// canvas's own controls (those up at the start), a second after it opens so that sliding panels
/// have come to rest, and calls `fn` with it; then puts the panel back as it was.
inline void ForEachPanel(Engine& engine, const std::function<void(GameObject&)>& fn) {
    std::vector<GameObject*> panels;
    engine.activeScene().ForEachObject([&](GameObject& o) {
        if (!o.GetComponent<Canvas>()) return;
        for (Transform* child : o.transform().children()) panels.push_back(&child->gameObject());
    });
    for (GameObject* panel : panels) {
        const bool was = panel->activeSelf();
        panel->SetActive(true);
        engine.RunSeconds(1);
        if (panel->activeInHierarchy()) fn(*panel);
        if (!was) panel->SetActive(false);
    }
}

}  // namespace furrow
