#pragma once
#include <string>

#include "platform/ClickBinding.h"
#include "platform/FieldCodec.h"

namespace furrow {

/// Scene form: {"target": "/path/to/object", "call": "Type.operation", "arg": number | string |
/// bool | object path}. Checked on reading: the type and operation are registered, the target
/// carries that type, and the argument is present exactly when the operation takes one, of its kind.
template <>
struct FieldCodec<ClickBinding> {
    static void Read(ClickBinding& out, const nlohmann::json& j, FieldContext& ctx);
    static std::string Show(const ClickBinding& v);
    static GameObject* Object(const ClickBinding& v) { return v.target.get(); }
};

}  // namespace furrow
