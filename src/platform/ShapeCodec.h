#pragma once
#include <string>
#include <string_view>

#include "platform/FieldCodec.h"
#include "platform/Shape.h"

namespace furrow {

/// The shape's name as scene files write it: "Box", "Cylinder", ...
std::string_view ShapeName(Shape shape);

/// Shapes in scene files and scripts: their names; any other name is refused with the list of names.
template <>
struct FieldCodec<Shape> {
    static void Read(Shape& out, const nlohmann::json& j, FieldContext& ctx);
    static std::string Show(const Shape& v) { return std::string(ShapeName(v)); }
};

}  // namespace furrow
