#pragma once
#include <string>

#include "platform/Color.h"
#include "platform/FieldCodec.h"

namespace furrow {

/// Colours in scene files: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static void Read(Color& out, const nlohmann::json& j, FieldContext& ctx);
    static std::string Show(const Color& v);
};

}  // namespace furrow
