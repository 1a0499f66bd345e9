#pragma once
#include <string>

#include "platform/FieldCodec.h"
#include "platform/Vector2.h"

namespace furrow {

/// 2-D vectors in scene files: [x, y], or [x, y, z] with z dropped (UI values copied from 3-D
/// positions); scenario scripts may write "x y".
template <>
struct FieldCodec<Vector2> {
    static void Read(Vector2& out, const nlohmann::json& j, FieldContext& ctx);
    static std::string Show(const Vector2& v) { return detail::ShowNumber(v.x) + " " + detail::ShowNumber(v.y); }
};

}  // namespace furrow
