#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/InputField.h"
#include "platform/Scene.h"

namespace furrow {
namespace {

TEST(InputField, CharacterLimitCutsWholeCharacters) {
    Engine engine;
    auto& field = *engine.activeScene().CreateObject("Name").AddComponent<InputField>();
    field.SetText("Zainab Khan");
    EXPECT_EQ(field.text(), "Zainab Khan") << "no limit by default";

    field.SetCharacterLimit(4);
    EXPECT_EQ(field.text(), "Zain") << "a lower limit cuts the text already there";
    field.SetText("Zoë's farm");
    EXPECT_EQ(field.text(), "Zoë'") << "the limit counts characters, not bytes";
    field.SetText("كريم");
    EXPECT_EQ(field.text(), "كريم");
    field.SetText("فاطمة");
    EXPECT_EQ(field.text(), "فاطم");
}

}  // namespace
}  // namespace furrow
