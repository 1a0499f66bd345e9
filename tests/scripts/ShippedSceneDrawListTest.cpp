#include <set>
#include <string>

#include <gtest/gtest.h>

#include "ShippedSceneFixture.h"
#include "desktop/CameraView.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/DrawList.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Physics.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "scripts/GameManager.h"
#include "scripts/PlayerScript.h"

namespace furrow {
namespace {

using ShippedSceneDrawList = ShippedSceneFixture;

// The casts match subclasses too. A widget kind missing from this chain would be skipped by the
// test below without a failure.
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
                        // Matched by address and in one direction only: a listed widget that
                        // should be hidden does not fail here.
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
    // Whole-set equality, so an extra textured part under the player fails as well as a missing
    // one.
    EXPECT_EQ(textures, (std::set<std::string>{"saari saari_0", "hijab hijab_0"}));
    // Asserted, not just expected, because back() on an empty list is undefined.
    ASSERT_FALSE(list.canvases.empty());
    EXPECT_EQ(list.canvases.back().canvas->gameObject().Path(), "/AdsManager/Canvas");
}

// Every cutscene the game plays is seen through its own view while it plays: the figure whole,
// feet to hat, and every prop well inside the frame, large enough to read and with no solid
// between; once it hides the on-foot camera is back.
TEST_F(ShippedSceneDrawList, EachCutsceneIsSeenThroughItsOwnViewFramingItsAction) {
    const Vector2 kScreen{1280, 720};
    constexpr float kFigureHeight = 1.9f;
    ASSERT_TRUE(engine.LoadSceneNow("Consent"));
    Play(1);
    std::vector<std::string> cutscenes;
    GameObject& player = Obj("Player");
    for (auto field : {&PlayerScript::washingcutscene, &PlayerScript::cuttingcutscene, &PlayerScript::Cookingcutscene,
                       &PlayerScript::eatingfoodcutscene, &PlayerScript::hencutscene, &PlayerScript::feedcutscene,
                       &PlayerScript::cagecutscene, &PlayerScript::cowwashcutscen, &PlayerScript::milkingcutscen,
                       &PlayerScript::milksellingcutscene, &PlayerScript::wheatsellingscene,
                       &PlayerScript::eggssellingcutscene, &PlayerScript::waterfilling, &PlayerScript::cutscene})
        cutscenes.push_back(((*player.GetComponent<PlayerScript>()).*field)->Path());
    cutscenes.push_back(Obj("GameManager").GetComponent<GameManager>()->seedthrowingcutscene->Path());

    for (const std::string& path : cutscenes) {
        SCOPED_TRACE(path);
        const std::string levelRoot = "/GamePlay/Levels/Level";
        ASSERT_TRUE(path.starts_with(levelRoot));
        Play(std::stoi(path.substr(levelRoot.size())));
        GameObject& cutscene = *engine.activeScene().Find(path);
        cutscene.SetActive(true);
        engine.Frame();
        DrawList list = DrawList::Of(engine);
        ASSERT_TRUE(list.camera.has_value());
        ASSERT_EQ(&list.camera->camera->gameObject().transform().parent()->gameObject(), &cutscene);

        std::vector<Vector3> points;
        float figureHeight = 0;
        for (const DrawnRenderer& r : list.renderers) {
            const GameObject& o = r.renderer->gameObject();
            if (o.transform().parent() != &cutscene.transform()) continue;
            points.push_back(o.transform().position());
            if (o.name != "Figure") continue;
            Vector3 feet = o.transform().position(), hat = feet + Vector3::up() * kFigureHeight;
            points.push_back(hat);
            auto a = desktop::CameraView::WorldToScreen(*list.camera, kScreen, feet);
            auto b = desktop::CameraView::WorldToScreen(*list.camera, kScreen, hat);
            if (a && b) figureHeight = b->y - a->y;
            EXPECT_EQ(engine.physics().Raycast(list.camera->position, feet + Vector3::up(), &cutscene), 1.0f)
                << "a solid hides the figure";
        }
        ASSERT_FALSE(points.empty());
        for (const Vector3& p : points) {
            auto at = desktop::CameraView::WorldToScreen(*list.camera, kScreen, p);
            ASSERT_TRUE(at.has_value()) << "behind the view: " << p.x << " " << p.y << " " << p.z;
            EXPECT_GT(at->x, kScreen.x * 0.05f);
            EXPECT_LT(at->x, kScreen.x * 0.95f);
            EXPECT_GT(at->y, kScreen.y * 0.05f);
            EXPECT_LT(at->y, kScreen.y * 0.95f);
        }
        if (cutscene.transform().Find("Figure")) {
            EXPECT_GT(figureHeight, kScreen.y * 0.3f) << "the figure is too small to read";
        }

        cutscene.SetActive(false);
        engine.Frame();
        EXPECT_EQ(DrawList::Of(engine).camera->camera->gameObject().Path(), "/GamePlay/PlayerCamera");
    }
}

}  // namespace
}  // namespace furrow
