// Every panel of the three scenes in the window at 1280 x 720, its texts measured as the font
// draws them: wrapped at its width and centred, each text stays inside its rectangle, and no two
// texts of a panel cover each other.

#include <cmath>
#include <set>

#include "WindowFixture.h"
#include "desktop/TextCache.h"
#include "platform/Screen.h"
#include "support/ScenePanels.h"

namespace furrow {
namespace {

/// Pixels a text may reach past its rectangle: the font's line gap under the last line.
constexpr float kSlack = 4;

Rect Drawn(const DrawnWidget& w, const desktop::TextCache::Texture& t) {
    const Rect& r = w.rect;
    const float width = static_cast<float>(t.width), height = static_cast<float>(t.height);
    return {r.x + (r.width - width) / 2, r.y + (r.height - height) / 2, width, height};
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class PanelTextWindow : public WindowFixture {};

TEST_F(PanelTextWindow, EveryTextFitsItsRectangleAndCoversNoOther) {
    ASSERT_EQ(engine.screen().width, 1280);
    desktop::TextCache font;
    std::set<std::string> faults;
    int panels = 0;
    for (const char* scene : {"Consent", "MainMenu", "GamePlay"}) {
        ASSERT_TRUE(engine.LoadSceneNow(scene));
        ForEachPanel(engine, [&](GameObject& panel) {
            ++panels;
            std::vector<std::pair<const DrawnWidget*, Rect>> texts;
            const DrawList list = DrawList::Of(engine);
            for (const DrawnCanvas& canvas : list.canvases)
                for (const DrawnWidget& w : canvas.widgets) {
                    if (w.kind != WidgetKind::Text || w.text.empty() || !Below(*w.widget, panel)) continue;
                    const auto* t = font.Get(w.text, static_cast<int>(std::lround(w.fontSize)),
                                             static_cast<int>(w.rect.width));
                    if (!t) continue;
                    const std::string name = w.widget->gameObject().Path();
                    const Rect drawn = Drawn(w, *t);
                    if (drawn.width > w.rect.width + kSlack || drawn.height > w.rect.height + kSlack)
                        faults.insert(name + " (\"" + w.text + "\") does not fit its rectangle");
                    for (const auto& [other, otherDrawn] : texts)
                        if (Overlap(drawn, otherDrawn))
                            faults.insert(name + " covers " + other->widget->gameObject().Path());
                    texts.emplace_back(&w, drawn);
                }
            font.EndFrame();
        });
    }
    EXPECT_GT(panels, 30);
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

}  // namespace
}  // namespace furrow
