#include "desktop/UiPointer.h"

#include <gtest/gtest.h>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Slider.h"

namespace furrow::desktop {
namespace {

/// On a 1920 x 1080 canvas: a 200 x 100 button at the centre, a 400 x 40 slider below it
/// (centre y 340) and a 400 x 60 name field above it (centre y 740); a second button overlaps
/// the first's right half and lies above it in drawing order.
class Pointer : public ::testing::Test {
protected:
    Engine engine;
    GameObject& canvas = engine.activeScene().CreateObject("Canvas");
    UiPointer pointer;
    int clicks = 0, overClicks = 0;
    Button* button = nullptr;
    Slider* slider = nullptr;
    InputField* field = nullptr;

    template <class T>
    T* Widget(const char* name, Vector2 at, Vector2 size) {
        GameObject& o = engine.activeScene().CreateObject(name, &canvas.transform());
        o.AddComponent<RectTransform>()->sizeDelta = size;
        o.GetComponent<RectTransform>()->SetAnchoredPosition(at);
        return o.AddComponent<T>();
    }
    void SetUp() override {
        canvas.AddComponent<Canvas>();
        button = Widget<Button>("Play", {0, 0}, {200, 100});
        button->AddListener([this] { ++clicks; });
        Widget<Button>("Over", {100, 0}, {100, 100})->AddListener([this] { ++overClicks; });
        slider = Widget<Slider>("Volume", {0, -200}, {400, 40});
        slider->SetMaxValue(10);
        field = Widget<InputField>("Name", {0, 200}, {400, 60});
        field->SetCharacterLimit(5);
    }
    DrawList List() { return DrawList::Of(engine); }
    void Click(Vector2 down, Vector2 up) {
        pointer.Press(down, List());
        pointer.Release(up, List());
    }
};

TEST_F(Pointer, AButtonClicksWhenReleasedOverTheWidgetItWasPressedOn) {
    Click({900, 540}, {910, 545});
    EXPECT_EQ(clicks, 1);
    Click({900, 540}, {700, 800});  // dragged off: no click
    Click({700, 800}, {900, 540});  // pressed elsewhere
    EXPECT_EQ(clicks, 1);
    Click({1010, 540}, {1010, 540});  // the upper button takes the press where they overlap
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(overClicks, 1);
    button->interactable = false;
    Click({900, 540}, {900, 540});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Pointer, ASliderFollowsThePointerWhileHeld) {
    pointer.Press({760 + 100, 340}, List());
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    pointer.Move({2000, 340}, List());
    EXPECT_FLOAT_EQ(slider->value(), 10);
    pointer.Release({2000, 340}, List());
    pointer.Move({760, 340}, List());
    EXPECT_FLOAT_EQ(slider->value(), 10);
}

TEST_F(Pointer, APressedFieldTakesTypedTextWithinItsLimitUntilSomethingElseIsPressed) {
    Click({960, 740}, {960, 740});
    ASSERT_TRUE(pointer.typing());
    pointer.Type("Zé");
    pointer.Type("nab!!");
    EXPECT_EQ(field->text(), "Zénab");  // five characters, é counting as one
    pointer.Backspace();
    pointer.Backspace();
    pointer.Backspace();
    pointer.Backspace();
    EXPECT_EQ(field->text(), "Z");
    Click({900, 540}, {900, 540});
    EXPECT_FALSE(pointer.typing());
    pointer.Type("x");
    EXPECT_EQ(field->text(), "Z");
}

TEST_F(Pointer, APanelImageAboveStopsThePointerButAControlsOwnImagesDoNot) {
    // An icon inside the button, drawn above it, still lets the button take the press.
    GameObject& icon = engine.activeScene().CreateObject("Icon", &button->transform());
    icon.AddComponent<RectTransform>()->sizeDelta = {40, 40};
    icon.AddComponent<Image>();
    Click({960, 540}, {960, 540});
    EXPECT_EQ(clicks, 1);
    // A see-through container passes the pointer on; a shown panel over the screen stops it.
    GameObject& panel = engine.activeScene().CreateObject("LoadingPanel", &canvas.transform());
    auto& rect = *panel.AddComponent<RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    Image& shade = *panel.AddComponent<Image>();
    shade.color = Color::clear();
    Click({900, 540}, {900, 540});
    EXPECT_EQ(clicks, 2);
    shade.color = Color::black();
    Click({900, 540}, {900, 540});
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace furrow::desktop
