/*
 * Reads and shows the two effect enums in scene data. Both codecs hand over to a shared pair of
 * templates, ReadNamed and ShowNamed, and differ only in the name table and the text of accepted
 * values they pass. What ShowNamed prints for a listed value is a name ReadNamed accepts.
 */
#include "scripts/UiEffectCodecs.h"

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

namespace furrow {
namespace {
// The position in each table is the enum's number, so the order must follow the enum:
// "ShakePosition" sits at index 2 and is value 2. A new enumerator needs its name added at the
// matching place.
constexpr std::array<std::string_view, 4> kActionNames{"DoNothing", "ShakeScale", "ShakePosition", "PUNCH"};
constexpr std::array<std::string_view, 4> kSlideNames{"FromBottom", "FromTop", "FromLeft", "FromRight"};

template <class E, std::size_t N>
void ReadNamed(E& out, const nlohmann::json& j, FieldContext& ctx, const std::array<std::string_view, N>& names,
               const char* wanted) {
    // The match is exact, so "punch" does not find "PUNCH".
    if (j.is_string())
        for (std::size_t i = 0; i < N; ++i)
            if (names[i] == j.get_ref<const std::string&>()) {
                out = static_cast<E>(i);
                return;
            }
    // A string that matches no name may still be tried as a number, but only when ctx.fromText is
    // set.
    if (j.is_string() && !ctx.fromText) detail::WrongType(wanted, j);
    // With four names, 3 is accepted while 4, -1 and 1.5 are refused.
    double value = detail::ParseNumber(j, ctx, wanted);
    // A value outside the list would start no effect the designer can see: refuse it.
    if (value < 0 || value >= static_cast<double>(N) || value != static_cast<int>(value)) detail::WrongType(wanted, j);
    out = static_cast<E>(static_cast<int>(value));
}

template <class E, std::size_t N>
std::string ShowNamed(const E& v, const std::array<std::string_view, N>& names) {
    // A negative value wraps to a huge index, fails the range test and is printed as its signed
    // number.
    auto i = static_cast<std::size_t>(v);
    return i < N ? std::string(names[i]) : std::to_string(static_cast<std::int32_t>(v));
}
}  // namespace

void FieldCodec<UIActionManager::ActionType>::Read(UIActionManager::ActionType& out, const nlohmann::json& j,
                                                   FieldContext& ctx) {
    ReadNamed(out, j, ctx, kActionNames, "DoNothing, ShakeScale, ShakePosition or PUNCH (or 0 to 3)");
}
std::string FieldCodec<UIActionManager::ActionType>::Show(const UIActionManager::ActionType& v) {
    return ShowNamed(v, kActionNames);
}

void FieldCodec<UI_SlideIn::SlideType>::Read(UI_SlideIn::SlideType& out, const nlohmann::json& j, FieldContext& ctx) {
    ReadNamed(out, j, ctx, kSlideNames, "FromBottom, FromTop, FromLeft or FromRight (or 0 to 3)");
}
std::string FieldCodec<UI_SlideIn::SlideType>::Show(const UI_SlideIn::SlideType& v) { return ShowNamed(v, kSlideNames); }

}  // namespace furrow
