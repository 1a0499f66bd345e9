#pragma once
#include <string>

#include "platform/FieldCodec.h"
#include "platform/TypeRegistry.h"

namespace furrow {

/// One entry of a button's click list: a registered operation called on a component of the
/// target object, with at most one argument fixed in the scene.
struct ClickBinding {
    GameObject* target = nullptr;
    std::string type;       ///< registered component type, "GameManager"
    std::string operation;  ///< registered operation of that type, "CompleteLevel"
    Value arg;              ///< monostate when the operation takes no argument

    /// Calls the operation on the target's component; a SceneError when the target is unset or
    /// no longer carries the component.
    void Invoke() const;
    /// "GameManager.SelectVeg(2)", for log lines.
    std::string Label() const;
};

/// Scene form: {"target": "/path/to/object", "call": "Type.operation", "arg": number | string |
/// bool | object path}. Checked on reading: the type and operation are registered, the target
/// carries that type, and the argument is present exactly when the operation takes one, of its kind.
template <>
struct FieldCodec<ClickBinding> {
    static void Read(ClickBinding& out, const nlohmann::json& j, FieldContext& ctx);
    static std::string Show(const ClickBinding& v);
    static GameObject* Object(const ClickBinding& v) { return v.target; }
};

}  // namespace furrow
