/*
 * Converts shapes to and from their names through one table, so a new Shape needs a row here and a
 * larger array size.
 */
#include "platform/ShapeCodec.h"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

namespace furrow {
namespace {
constexpr std::array<std::pair<Shape, std::string_view>, 6> kNames{{
    {Shape::Box, "Box"},
    {Shape::Cylinder, "Cylinder"},
    {Shape::Sphere, "Sphere"},
    {Shape::Capsule, "Capsule"},
    {Shape::Plane, "Plane"},
    {Shape::Quad, "Quad"},
}};
}  // namespace

std::string_view ShapeName(Shape shape) {
    for (const auto& [s, name] : kNames)
        if (s == shape) return name;
    return "?";
}

void FieldCodec<Shape>::Read(Shape& out, const nlohmann::json& j, FieldContext&) {
    if (j.is_string())
        for (const auto& [shape, name] : kNames)
            if (j.get_ref<const std::string&>() == name) {
                out = shape;
                return;
            }
    // Reached for a non-string as well as for an unknown name, with out still untouched; the
    // message begins "one of Box, Cylinder, Sphere".
    std::string names;
    for (const auto& [shape, name] : kNames) names += (names.empty() ? "" : ", ") + std::string(name);
    detail::WrongType(("one of " + names).c_str(), j);
}

}  // namespace furrow
