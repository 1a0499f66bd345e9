#pragma once
#include <string>

#include "platform/GameObject.h"
#include "platform/SceneError.h"

namespace furrow {

/// The direct child of `parent` named `name` (a button's "ButtonGlow", "Glow", "AvatarGlow"); a
/// SceneError naming both when the button has no such child.
inline GameObject& NamedChild(GameObject& parent, const char* name) {
    Transform* child = parent.transform().Find(name);
    if (!child) throw SceneError("\"" + parent.Path() + "\" has no child \"" + name + "\"");
    return child->gameObject();
}

}  // namespace furrow
