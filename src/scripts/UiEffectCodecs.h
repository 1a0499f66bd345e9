#pragma once
#include <string>

#include "platform/FieldCodec.h"
#include "scripts/UIActionManager.h"
#include "scripts/UI_SlideIn.h"

namespace furrow {

/// Scene form of the effect kinds: the value's name ("ShakeScale", "FromLeft") or its number.
template <>
struct FieldCodec<UIActionManager::ActionType> {
    static void Read(UIActionManager::ActionType& out, const nlohmann::json& j, FieldContext& ctx);
    static std::string Show(const UIActionManager::ActionType& v);
};

template <>
struct FieldCodec<UI_SlideIn::SlideType> {
    static void Read(UI_SlideIn::SlideType& out, const nlohmann::json& j, FieldContext& ctx);
    static std::string Show(const UI_SlideIn::SlideType& v);
};

}  // namespace furrow
