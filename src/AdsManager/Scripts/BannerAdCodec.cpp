/*
 * Converts the two banner enums between their scene form and their values, using one name table
 * per enum. Read tries a string against the table and otherwise reads a number; Show goes the
 * other way.
 */
#include "AdsManager/Scripts/BannerAdCodec.h"

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

namespace furrow {

namespace detail {
namespace {
// A name's index is its enum value, so the order must match BannerPositions: "BottomCentre" at
// index 3 reads as 3.
constexpr std::array<std::string_view, 7> kPositionNames{
    "TopCentre", "TopRight", "TopLeft", "BottomCentre", "BottomRight", "BottomLeft", "ScreenCentre"};
constexpr std::array<std::string_view, 4> kSizeNames{
    "Standard_320x50", "Large_320x100", "MediumRectangle_300x250", "Adaptive_AutoWidthHeight"};

template <class E>
constexpr auto& Names() {
    if constexpr (std::is_same_v<E, BannerPositions>) return kPositionNames;
    else return kSizeNames;
}
}  // namespace

template <class E>
void NamedEnumCodec<E>::Read(E& out, const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        for (std::size_t i = 0; i < Names<E>().size(); ++i)
            if (Names<E>()[i] == s) {
                out = static_cast<E>(i);
                return;
            }
        // With fromText set, an unmatched string goes on to the integer codec instead of being
        // rejected here.
        if (!ctx.fromText) WrongType("a value name or number", j);
    }
    // Any number is kept: the network maps values outside the list to its fallback.
    int value = 0;
    FieldCodec<int>::Read(value, j, ctx);
    out = static_cast<E>(value);
}

template <class E>
std::string NamedEnumCodec<E>::Show(const E& v) {
    // A negative value turns into a huge index, fails the bound and is shown as its number, for
    // example "-1".
    auto i = static_cast<std::size_t>(static_cast<std::int32_t>(v));
    return i < Names<E>().size() ? std::string(Names<E>()[i]) : std::to_string(static_cast<std::int32_t>(v));
}

// The template bodies live in this source file, so both enums are instantiated here for other
// files to link against.
template struct NamedEnumCodec<BannerPositions>;
template struct NamedEnumCodec<BannerSizes>;
}  // namespace detail

}  // namespace furrow
