// Every panel of the three scenes at window sizes from the smallest to 4K and from 4:3 to 21:9:
// nothing drawn outside the window, no two texts of a panel on top of each other, none too small
// to read, every text on the UI's type scale.

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "GameHost.h"
#include "platform/Canvas.h"
#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "support/ScenePanels.h"
#include "support/ShippedContent.h"

namespace furrow {
namespace {

constexpr Vector2 kSizes[] = {{960, 540},   {1024, 768},  {1280, 720}, {1920, 1080},
                              {2560, 1080}, {3440, 1440}, {3840, 2160}};
/// Reference units: titles, button labels, body text.
constexpr int kTypeScale[] = {64, 40, 32};
/// Screen pixels: below this a text is not read at a glance.
constexpr float kSmallestFont = 12;

bool Overlap(const Rect& a, const Rect& b) {
    const float slack = 1;  // neighbours that share an edge
    return a.x + slack < b.x + b.width && b.x + slack < a.x + a.width && a.y + slack < b.y + b.height &&
           b.y + slack < a.y + a.height;
}

/// One panel shown at one size: what is wrong with it, one line each.
std::vector<std::string> Faults(Engine& engine, const GameObject& panel, Vector2 size) {
    std::vector<std::string> faults;
    const DrawList list = DrawList::Of(engine.loadedScenes(), size);
    std::vector<const DrawnWidget*> texts;
    for (const DrawnCanvas& canvas : list.canvases)
        for (const DrawnWidget& w : canvas.widgets) {
            if (!Below(*w.widget, panel)) continue;
            const std::string name = w.widget->gameObject().Path();
            const Rect& r = w.rect;
            if (r.x < -1 || r.y < -1 || r.x + r.width > size.x + 1 || r.y + r.height > size.y + 1)
                faults.push_back(name + " reaches outside the window");
            if (w.kind != WidgetKind::Text || w.text.empty()) continue;
            if (w.fontSize < kSmallestFont) faults.push_back(name + " is too small to read");
            const int size = static_cast<const Text&>(*w.widget).fontSize;
            if (std::find(std::begin(kTypeScale), std::end(kTypeScale), size) == std::end(kTypeScale))
                faults.push_back(name + " has a size off the type scale");
            for (const DrawnWidget* other : texts)
                if (Overlap(r, other->rect)) faults.push_back(name + " overlaps " + other->widget->gameObject().Path());
            texts.push_back(&w);
        }
    return faults;
}

class PanelLayout : public ::testing::TestWithParam<const char*> {};

TEST_P(PanelLayout, EveryPanelFitsAndStaysLegibleAtEverySize) {
    GameHost host{ShippedContent(), HostMode::Scenario};
    Engine& engine = host.engine();
    ASSERT_TRUE(engine.LoadSceneNow(GetParam()));
    std::set<std::string> faults;
    int shown = 0;
    ForEachPanel(engine, [&](GameObject& panel) {
        ++shown;
        for (Vector2 size : kSizes)
            for (const std::string& fault : Faults(engine, panel, size))
                faults.insert(fault + " at " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
    });
    EXPECT_GT(shown, 0);
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(Scenes, PanelLayout, ::testing::Values("Consent", "MainMenu", "GamePlay"));

}  // namespace
}  // namespace furrow
