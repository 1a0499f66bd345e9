#include <string>

#include <gtest/gtest.h>

#include "ShippedSceneFixture.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/ClickBinding.h"
#include "platform/DrawList.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/TypeRegistry.h"

namespace furrow {
namespace {

using MainMenuScene = ShippedSceneFixture;

// A menu control bound to nothing, or to an operation its target cannot run, is dead to the
// player. (The house-ad views beside the menu add their click handlers in code.)
TEST_F(MainMenuScene, EveryButtonIsBoundToAnOperationItsTargetRuns) {
    ASSERT_TRUE(engine.LoadSceneNow("MainMenu"));
    int buttons = 0;
    engine.activeScene().ForEachObject([&](GameObject& o) {
        Button* button = o.GetComponent<Button>();
        if (!button || o.Path().rfind("/MainMenu/", 0) != 0) return;
        ++buttons;
        EXPECT_FALSE(button->onClick.empty()) << o.Path();
        for (const ClickBinding& b : button->onClick) {
            ASSERT_TRUE(b.target) << o.Path();
            if (b.type == ClickBinding::kObjectType) continue;  // shows or hides the target itself
            const ComponentType* type = TypeRegistry::Instance().Find(b.type);
            ASSERT_NE(type, nullptr) << o.Path() << ": " << b.type;
            EXPECT_NE(type->FindOperation(b.operation), nullptr) << o.Path() << ": " << b.Label();
            EXPECT_NE(FindComponentOfType(*b.target, b.type), nullptr) << o.Path() << ": " << b.Label();
        }
    });
    EXPECT_GT(buttons, 0);
}

// Each panel shown on its own lies on the screen, and every text in it can be read.
TEST_F(MainMenuScene, EveryPanelDrawsOnTheScreenWithReadableTexts) {
    ASSERT_TRUE(engine.LoadSceneNow("MainMenu"));
    engine.Frame();
    Transform& canvas = engine.activeScene().Find("/MainMenu/Canvas")->transform();
    const float width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
    for (Transform* panel : canvas.children()) {
        for (Transform* other : canvas.children()) other->gameObject().SetActive(other == panel);
        engine.RunFrames(60);  // the pop-ups slide in from off the screen
        const std::string name = panel->gameObject().name;
        int texts = 0;
        for (const DrawnCanvas& drawn : DrawList::Of(engine).canvases) {
            if (drawn.canvas->gameObject().Path() != "/MainMenu/Canvas") continue;
            for (const DrawnWidget& w : drawn.widgets) {
                const std::string where = name + ": " + w.widget->gameObject().Path();
                EXPECT_GE(w.rect.x, -0.5f) << where;
                EXPECT_GE(w.rect.y, -0.5f) << where;
                EXPECT_LE(w.rect.x + w.rect.width, width + 0.5f) << where;
                EXPECT_LE(w.rect.y + w.rect.height, height + 0.5f) << where;
                if (w.kind != WidgetKind::Text) continue;
                ++texts;
                EXPECT_GE(w.fontSize, 10.0f) << where;
            }
        }
        EXPECT_GT(texts, 0) << name;
    }
}

}  // namespace
}  // namespace furrow
