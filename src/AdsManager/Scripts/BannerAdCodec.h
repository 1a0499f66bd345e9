#pragma once
#include <string>

#include "AdsManager/Scripts/BannerAd.h"
#include "platform/FieldCodec.h"

namespace furrow {

namespace detail {
/// Scene form of the two slot enums: the value's name or its number.
template <class E>
struct NamedEnumCodec {
    static void Read(E& out, const nlohmann::json& j, FieldContext& ctx);
    static std::string Show(const E& v);
};
}  // namespace detail

template <>
struct FieldCodec<BannerPositions> : detail::NamedEnumCodec<BannerPositions> {};
template <>
struct FieldCodec<BannerSizes> : detail::NamedEnumCodec<BannerSizes> {};

}  // namespace furrow
