#pragma once
#include <string>

#include "platform/TypeRegistry.h"

namespace furrow {

/// One entry of a button's click list: a registered operation called on a component of the
/// target object, with at most one argument fixed in the scene; or "GameObject.SetActive" with
/// true or false, which shows or hides the target itself.
struct ClickBinding {
    static constexpr const char* kObjectType = "GameObject";
    static constexpr const char* kSetActive = "SetActive";

    Handle<GameObject> target;  ///< null once the object is destroyed
    std::string type;       ///< registered component type, "GameManager"
    std::string operation;  ///< registered operation of that type, "CompleteLevel"
    Value arg;              ///< monostate when the operation takes no argument

    /// Calls the operation on the target's component; a SceneError when the target is unset or
    /// no longer carries the component.
    void Invoke() const;
    /// "GameManager.SelectVeg(2)", for log lines.
    std::string Label() const;
};

/// The first component of registered type `type` on object, or nullptr.
Component* FindComponentOfType(const GameObject& object, const std::string& type);

}  // namespace furrow
