#include <gtest/gtest.h>

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/SceneLoader.h"
#include "platform/TypeRegistry.h"
#include "scripts/GameTypes.h"
#include "scripts/UIActionManager.h"
#include "scripts/UI_SlideIn.h"

namespace furrow {
namespace {

std::unique_ptr<Scene> Parse(Engine& engine, const std::string& fields, std::string& error) {
    RegisterGameTypesOnce();
    std::string text = R"({"name": "Menu", "objects": [{"name": "Panel", "components": [)" + fields + "]}]}";
    return SceneLoader::Parse(text, "Menu.json", 1, error, engine);
}

TEST(UiEffectsSceneFile, FieldsAndKindsLoadByTheirNames) {
    Engine engine;
    std::string error;
    auto scene = Parse(engine, R"(
        {"type": "UIActionManager", "fields": {"actionType": "PUNCH", "Duration": 1.5, "Strength": 0.2, "Vibrato": 5,
          "Randomness": 45, "PDuration": 0.6, "PVibrato": 8, "PElasticity": 0.5}},
        {"type": "UI_SlideIn", "fields": {"slideType": "FromLeft", "smooth": 0.1}})", error);
    ASSERT_NE(scene, nullptr) << error;
    GameObject& panel = *scene->Find("/Panel");
    auto& action = *panel.GetComponent<UIActionManager>();
    EXPECT_EQ(action.actionType, UIActionManager::ActionType::PUNCH);
    EXPECT_EQ(action.Vibrato, 5);
    EXPECT_FLOAT_EQ(action.PElasticity, 0.5f);
    auto& slide = *panel.GetComponent<UI_SlideIn>();
    EXPECT_EQ(slide.slideType, UI_SlideIn::SlideType::FromLeft);
    EXPECT_FLOAT_EQ(slide.smooth, 0.1f);
}

TEST(UiEffectsSceneFile, AnUnknownKindFailsTheLoadNamingTheField) {
    Engine engine;
    for (const char* fields : {R"({"type": "UIActionManager", "fields": {"actionType": "Wobble"}})",
                               R"({"type": "UI_SlideIn", "fields": {"slideType": 7}})"}) {
        std::string error;
        EXPECT_EQ(Parse(engine, fields, error), nullptr) << fields;
        EXPECT_NE(error.find("Menu.json"), std::string::npos) << error;
        EXPECT_NE(error.find(std::string(fields).find("actionType") != std::string::npos ? "actionType" : "slideType"),
                  std::string::npos)
            << error;
    }
}

}  // namespace
}  // namespace furrow
