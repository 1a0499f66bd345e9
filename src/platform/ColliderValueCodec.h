#pragma once
#include <string>

#include "platform/Collider.h"
#include "platform/FieldCodec.h"

namespace furrow {

/// A collider's value in scene files as the value itself; reading one tells the physics.
template <class T>
struct FieldCodec<ColliderValue<T>> {
    static void Read(ColliderValue<T>& out, const nlohmann::json& j, FieldContext& ctx) {
        T value = out;
        FieldCodec<T>::Read(value, j, ctx);
        out = value;
    }
    static std::string Show(const ColliderValue<T>& v) { return FieldCodec<T>::Show(v.get()); }
};

}  // namespace furrow
