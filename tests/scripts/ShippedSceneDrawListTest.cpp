#include <set>
#include <string>

#include <gtest/gtest.h>

#include "ShippedSceneFixture.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/DrawList.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Toggle.h"

namespace furrow {
namespace {

using ShippedSceneDrawList = ShippedSceneFixture;

bool IsWidget(const Component& c) {
    return dynamic_cast<const Image*>(&c) || dynamic_cast<const Text*>(&c) || dynamic_cast<const Button*>(&c) ||
           dynamic_cast<const Slider*>(&c) || dynamic_cast<const Toggle*>(&c) || dynamic_cast<const InputField*>(&c);
}

// A widget the player should see but that no canvas lists would never reach the window.
TEST_F(ShippedSceneDrawList, EveryShownWidgetSitsOnACanvas) {
    for (const char* name : {"Consent", "MainMenu", "GamePlay"}) {
        ASSERT_TRUE(engine.LoadSceneNow(name)) << name;
        engine.Frame();
        std::set<const Component*> listed;
        for (const DrawnCanvas& canvas : DrawList::Of(engine).canvases)
            for (const DrawnWidget& w : canvas.widgets) listed.insert(w.widget);
        for (Scene* scene : engine.loadedScenes())
            scene->ForEachObject([&](GameObject& o) {
                if (!o.activeInHierarchy()) return;
                for (const auto& c : o.components()) {
                    if (c->enabled() && IsWidget(*c)) {
                        EXPECT_TRUE(listed.contains(c.get())) << name << ": " << o.Path();
                    }
                }
            });
    }
}

TEST_F(ShippedSceneDrawList, GamePlayIsSeenThroughThePlayerCameraWithTheAdOverlayOnTop) {
    ASSERT_TRUE(engine.LoadSceneNow("Consent"));
    Play(1);
    DrawList list = DrawList::Of(engine);
    ASSERT_TRUE(list.camera.has_value());
    EXPECT_EQ(list.camera->camera->gameObject().Path(), "/GamePlay/PlayerCamera");
    std::set<std::string> textures;
    // The farmer wears the stored dress (the farm's scrolling surfaces are textured too).
    for (const DrawnRenderer& r : list.renderers)
        if (r.texture && r.renderer->gameObject().Path().starts_with("/GamePlay/Player/"))
            textures.insert(r.renderer->gameObject().name + " " + r.texture->name);
    EXPECT_EQ(textures, (std::set<std::string>{"saari saari_0", "hijab hijab_0"}));
    ASSERT_FALSE(list.canvases.empty());
    EXPECT_EQ(list.canvases.back().canvas->gameObject().Path(), "/AdsManager/Canvas");
}

}  // namespace
}  // namespace furrow
