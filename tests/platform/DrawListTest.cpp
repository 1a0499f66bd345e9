#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ExpectNear.h"

#include "platform/Animator.h"
#include "platform/Assets.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/ParticleSystem.h"
#include "platform/RectTransform.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "platform/StrideClip.h"
#include "platform/Text.h"

namespace furrow {
namespace {

using test::ExpectNear;

// Overloads the imported ExpectNear. The third argument has no default, so the two-argument calls
// with braced vectors below cannot select this one.
void ExpectNear(Rect a, Rect b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
    EXPECT_NEAR(a.width, b.width, 1e-3) << what;
    EXPECT_NEAR(a.height, b.height, 1e-3) << what;
}

std::vector<std::string> Names(const std::vector<DrawnRenderer>& drawn) {
    std::vector<std::string> names;
    for (const auto& d : drawn) names.push_back(d.renderer->gameObject().name);
    return names;
}

std::vector<std::string> Names(const DrawnCanvas& canvas) {
    std::vector<std::string> names;
    for (const auto& w : canvas.widgets) names.push_back(w.widget->gameObject().name);
    return names;
}

struct DrawnScene : ::testing::Test {
    Engine engine;
    Scene& scene = engine.activeScene();

    GameObject& Make(const char* name, GameObject* parent = nullptr) {
        // A null parent makes a root object of the active scene.
        return scene.CreateObject(name, parent ? &parent->transform() : nullptr);
    }
};

TEST_F(DrawnScene, WorldMatrixCarriesTheParentsPoseAndScale) {
    GameObject& farm = Make("Farm");
    farm.transform().localPosition = {10, 0, 0};
    farm.transform().SetLocalEulerAngles({0, 90, 0});  // local +x points to world -z
    farm.transform().localScale = {2, 2, 2};
    GameObject& cart = Make("Cart", &farm);
    cart.transform().localPosition = {1, 0, 0};
    cart.transform().localScale = {1, 3, 1};
    auto& renderer = *cart.AddComponent<Renderer>();
    renderer.shape = Shape::Cylinder;
    renderer.material.color = Color::red();
    renderer.material.mainTexture = &engine.assets().Add<Texture2D>("belt");
    renderer.material.mainTextureOffset = {0.25f, 0};
    renderer.material.mainTextureScale = {2, 1};
    renderer.model = &engine.assets().Add<Model>("cart");
    engine.Frame();

    DrawList list = DrawList::Of(engine);
    ASSERT_EQ(list.renderers.size(), 1u);
    const DrawnRenderer& drawn = list.renderers[0];
    EXPECT_EQ(drawn.shape, Shape::Cylinder);
    EXPECT_EQ(drawn.model->name, "cart");
    EXPECT_EQ(drawn.color, Color::red());
    EXPECT_EQ(drawn.texture->name, "belt");
    EXPECT_EQ(drawn.textureOffset, (Vector2{0.25f, 0}));
    EXPECT_EQ(drawn.textureScale, (Vector2{2, 1}));
    ExpectNear({drawn.world.m[12], drawn.world.m[13], drawn.world.m[14]}, {10, 0, -2});
    // The top corner of the unit shape: scaled to (1, 3, 1) by the chain, turned, then moved.
    ExpectNear(drawn.world.MultiplyPoint({0.5f, 0.5f, 0.5f}), {11, 3, -3});
    EXPECT_NEAR(drawn.world(3, 3), 1, 1e-6);
}

// A model plays what the nearest enabled animator or stride clip on its object or above it plays:
// the animator's "controller/state" for the state's time, the stride clip's clip for the way its
// object went along its forward (back again when it reverses).
TEST_F(DrawnScene, AModelPlaysTheClipOfTheNearestAnimatorOrStrideClipAbove) {
    Model& model = engine.assets().Add<Model>("cart");
    RuntimeAnimatorController lifting;
    lifting.name = "lifting";
    lifting.states = {"Rest", "Lift"};
    GameObject& cart = Make("Cart");
    cart.transform().SetLocalEulerAngles({0, 90, 0});  // forward is world +x
    auto& stride = *cart.AddComponent<StrideClip>();
    stride.clip = "Drive";
    stride.secondsPerMetre = 0.5f;
    GameObject& body = Make("Body", &cart);
    body.AddComponent<Renderer>()->model = &model;
    Make("Box", &cart).AddComponent<Renderer>();  // a unit shape plays nothing
    GameObject& arm = Make("Arm", &cart);
    auto& animator = *arm.AddComponent<Animator>();
    animator.SetRuntimeAnimatorController(&lifting);
    GameObject& hand = Make("Hand", &arm);
    hand.AddComponent<Renderer>()->model = &model;
    GameObject& idle = Make("Idle", &cart);
    idle.AddComponent<Animator>()->SetEnabled(false);  // a disabled animator passes it on
    Make("Wheel", &idle).AddComponent<Renderer>()->model = &model;

    engine.Frame();
    animator.Play("Lift");
    for (int i = 0; i < 30; ++i) {
        cart.transform().localPosition = cart.transform().localPosition + Vector3{0.1f, 0, 0};
        engine.Frame();
    }
    cart.transform().localPosition = cart.transform().localPosition + Vector3{-1, 0, 0};
    engine.Frame();
    std::map<std::string, DrawnRenderer> drawn;
    for (const DrawnRenderer& d : DrawList::Of(engine).renderers) drawn[d.renderer->gameObject().name] = d;
    EXPECT_EQ(drawn["Body"].clip, "Drive");
    EXPECT_NEAR(drawn["Body"].clipTime, (3 - 1) * 0.5f, 1e-4);
    EXPECT_EQ(drawn["Wheel"].clip, "Drive");
    EXPECT_EQ(drawn["Box"].clip, "");
    EXPECT_EQ(drawn["Hand"].clip, "lifting/Lift");
    EXPECT_NEAR(drawn["Hand"].clipTime, animator.stateTime(), 1e-6);
    EXPECT_GT(drawn["Hand"].clipTime, 0.4f);
}

TEST_F(DrawnScene, OnlyEnabledRenderersOnActiveObjectsAreListed) {
    GameObject& barn = Make("Barn");
    barn.AddComponent<Renderer>();
    Make("Off").AddComponent<Renderer>()->SetEnabled(false);
    GameObject& hidden = Make("Hidden");
    hidden.AddComponent<Renderer>();
    // Hidden is switched off itself, while Roof below stays on and is left out because its parent
    // Shed is off. The two cases take different paths to being inactive.
    hidden.SetActive(false);
    GameObject& shed = Make("Shed");
    GameObject& roof = Make("Roof", &shed);
    roof.AddComponent<Renderer>();
    shed.SetActive(false);
    engine.Frame();
    EXPECT_EQ(Names(DrawList::Of(engine).renderers), (std::vector<std::string>{"Barn"}));

    shed.SetActive(true);
    // No frame runs in between: the list is built from the objects' state at the time of the call.
    EXPECT_EQ(Names(DrawList::Of(engine).renderers), (std::vector<std::string>{"Barn", "Roof"}));
}

struct CameraSetup {
    const char* name;
    bool tagged = false;
    bool enabled = true;
    bool active = true;
    int priority = 0;
};

TEST(DrawnCameraChoice, HighestPriorityThenFirstTaggedMainCameraElseFirstEnabledOnAnActiveObject) {
    struct Case {
        const char* what;
        std::vector<CameraSetup> cameras;
        const char* chosen;  // nullptr: no camera
    };
    const Case cases[] = {
        {"none", {}, nullptr},
        {"the first when none is tagged", {{"A"}, {"B"}}, "A"},
        {"a tagged one over an earlier one", {{"A"}, {"B", true}}, "B"},
        {"a disabled tagged one does not count", {{"A"}, {"B", true, false}}, "A"},
        {"a tagged one on an inactive object does not count", {{"A"}, {"B", true, true, false}}, "A"},
        {"only disabled or inactive ones", {{"A", false, false}, {"B", true, true, false}}, nullptr},
        {"a higher priority over a tagged one", {{"A", true}, {"B", false, true, true, 1}}, "B"},
        {"the tag decides among the highest",
         {{"A", false, true, true, 1}, {"B", true, true, true, 1}, {"C", true}},
         "B"},
        {"the first among the highest when none is tagged",
         {{"A"}, {"B", false, true, true, 2}, {"C", false, true, true, 2}},
         "B"},
        {"a disabled higher one does not count", {{"A", true}, {"B", false, false, true, 1}}, "A"},
        {"a higher one on an inactive object does not count", {{"A"}, {"B", true, true, false, 1}}, "A"},
        {"a negative priority yields to the default", {{"A", true, true, true, -1}, {"B"}}, "B"},
    };
    for (const Case& c : cases) {
        Engine engine;
        for (const CameraSetup& setup : c.cameras) {
            GameObject& o = engine.activeScene().CreateObject(setup.name);
            if (setup.tagged) o.tag = "MainCamera";
            auto* camera = o.AddComponent<Camera>();
            camera->SetEnabled(setup.enabled);
            camera->priority = setup.priority;
            o.SetActive(setup.active);
        }
        engine.Frame();
        DrawList list = DrawList::Of(engine);
        if (!c.chosen) {
            EXPECT_FALSE(list.camera.has_value()) << c.what;
            continue;
        }
        ASSERT_TRUE(list.camera.has_value()) << c.what;
        EXPECT_EQ(list.camera->camera->gameObject().name, c.chosen) << c.what;
        EXPECT_EQ(list.camera->camera, Camera::MainOf(engine)) << c.what << ": the game's main camera is the one drawn";
    }
}

TEST_F(DrawnScene, CameraIsGivenByItsWorldPoseAndFieldOfView) {
    GameObject& rig = Make("Rig");
    rig.transform().localPosition = {0, 5, 0};
    rig.transform().SetLocalEulerAngles({0, 90, 0});
    GameObject& eye = Make("Eye", &rig);
    eye.transform().localPosition = {0, 0, -3};
    eye.AddComponent<Camera>()->fieldOfView = 40;
    engine.Frame();

    DrawList list = DrawList::Of(engine);
    ASSERT_TRUE(list.camera.has_value());
    // The eye's local (0, 0, -3) is turned by the rig's 90 degrees about y to (-3, 0, 0), then
    // raised by 5. The same turn takes forward, +z, to right, +x.
    ExpectNear(list.camera->position, {-3, 5, 0});
    ExpectNear(list.camera->rotation * Vector3::forward(), Vector3::right());
    EXPECT_FLOAT_EQ(list.camera->fieldOfView, 40);
}

// A 800 x 600 layout scaled by the screen's height: a coin counter pinned to the top-left, a bar
// stretched along the bottom with a slider at its right end and a label (no RectTransform, grown
// by its scale) at its centre. Hidden widgets and a text outside any canvas come between them.
struct DrawnCanvasLayout : DrawnScene {
    // Creation order is the order in which the widgets are expected: Coin, Popup, Bar, then Bar's
    // children. These initialisers run after the base has made the engine and before SetUp adds
    // the components.
    GameObject& hud = Make("Hud");
    GameObject& coin = Make("Coin", &hud);
    GameObject& popup = Make("Popup", &hud);
    GameObject& bar = Make("Bar", &hud);
    GameObject& water = Make("Water", &bar);
    GameObject& off = Make("Off", &bar);
    GameObject& label = Make("Label", &bar);
    GameObject& loose = Make("Loose");

    // Sets the anchors, pivot and size before the position. An anchor pair with equal values pins
    // the rectangle to a point; with different values, the size is added to the span between them.
    static RectTransform& Place(GameObject& o, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 size,
                               Vector2 position) {
        auto& r = *o.AddComponent<RectTransform>();
        r.anchorMin = anchorMin;
        r.anchorMax = anchorMax;
        r.pivot = pivot;
        r.sizeDelta = size;
        r.SetAnchoredPosition(position);
        return r;
    }

    void SetUp() override {
        auto& canvas = *hud.AddComponent<Canvas>();
        canvas.referenceResolution = {800, 600};
        canvas.matchWidthOrHeight = 1;
        Place(coin, {0, 1}, {0, 1}, {0, 1}, {200, 50}, {10, -10});
        coin.AddComponent<Image>()->sprite = &engine.assets().Add<Sprite>("coin_icon");
        popup.AddComponent<Text>()->text = "Paused";
        popup.SetActive(false);
        Place(bar, {0, 0}, {1, 0}, {0.5f, 0}, {-40, 80}, {0, 20});
        bar.AddComponent<Image>()->color = Color::green();
        Place(water, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {100, 40}, {-10, 0});
        auto& slider = *water.AddComponent<Slider>();
        slider.SetMaxValue(4);
        slider.SetValue(1);
        off.AddComponent<Image>()->SetEnabled(false);
        label.transform().localScale = {1.5f, 1.5f, 1};
        auto& text = *label.AddComponent<Text>();
        text.text = "Water";
        text.fontSize = 20;
        loose.AddComponent<Text>()->text = "no canvas";
        engine.Frame();
    }
};

TEST_F(DrawnCanvasLayout, WidgetsAreAnchoredRectanglesScaledToTheScreen) {
    struct Size {
        Vector2 screen;
        float scaleFactor;
        Rect coin, bar, water, label;
        float fontSize;
    };
    const Size sizes[] = {
        {{800, 600}, 1, {10, 540, 200, 50}, {20, 20, 760, 80}, {670, 40, 100, 40}, {325, -15, 150, 150}, 30},
        // Twice as tall and three times as wide: the layout is 1200 units wide at 2 pixels a unit.
        {{2400, 1200}, 2, {20, 1080, 400, 100}, {40, 40, 2320, 160}, {2140, 80, 200, 80}, {1050, -30, 300, 300}, 60},
    };
    for (const Size& s : sizes) {
        std::string at = std::to_string(int(s.screen.x)) + "x" + std::to_string(int(s.screen.y));
        // The screen size is passed in, so one layout is measured at both sizes without changing
        // the engine's own screen.
        DrawList list = DrawList::Of(engine.loadedScenes(), s.screen);
        ASSERT_EQ(list.canvases.size(), 1u) << at;
        const DrawnCanvas& drawn = list.canvases[0];
        EXPECT_NEAR(drawn.scaleFactor, s.scaleFactor, 1e-4) << at;
        // Fatal on a mismatch, since the widgets are indexed by position from here on.
        ASSERT_EQ(Names(drawn), (std::vector<std::string>{"Coin", "Bar", "Water", "Label"})) << at;
        const auto& w = drawn.widgets;
        ExpectNear(w[0].rect, s.coin, at + " coin");
        ExpectNear(w[1].rect, s.bar, at + " bar");
        ExpectNear(w[2].rect, s.water, at + " water");
        ExpectNear(w[3].rect, s.label, at + " label");
        EXPECT_NEAR(w[3].fontSize, s.fontSize, 1e-3) << at;
    }
}

TEST_F(DrawnCanvasLayout, WidgetsCarryWhatTheyShow) {
    DrawList list = DrawList::Of(engine.loadedScenes(), {800, 600});
    ASSERT_EQ(list.canvases.size(), 1u);
    const auto& w = list.canvases[0].widgets;
    ASSERT_EQ(w.size(), 4u);
    EXPECT_EQ(w[0].kind, WidgetKind::Image);
    EXPECT_EQ(w[0].sprite->name, "coin_icon");
    EXPECT_EQ(w[1].color, Color::green());
    EXPECT_EQ(w[2].kind, WidgetKind::Slider);
    EXPECT_FLOAT_EQ(w[2].value, 1);
    // The fill is the share of the range that the value covers: 1 of 4 is 0.25, and after the
    // change below 3 of 4 is 0.75.
    EXPECT_FLOAT_EQ(w[2].fill, 0.25f);
    EXPECT_EQ(w[3].kind, WidgetKind::Text);
    EXPECT_EQ(w[3].text, "Water");
    // The label's colour is not set in SetUp, so this is the default for a Text.
    EXPECT_EQ(w[3].color, Color::black());

    popup.SetActive(true);
    water.GetComponent<Slider>()->SetValue(3);
    // Taken again without a frame, so both the activation and the new slider value must show at
    // once. Popup goes in at its place in the hierarchy, which moves Water from index 2 to index
    // 3.
    list = DrawList::Of(engine.loadedScenes(), {800, 600});
    EXPECT_EQ(Names(list.canvases[0]), (std::vector<std::string>{"Coin", "Popup", "Bar", "Water", "Label"}));
    EXPECT_FLOAT_EQ(list.canvases[0].widgets[3].fill, 0.75f);
}

// The persistent scene's overlay comes first in walk order but draws last by its sorting order;
// a canvas inside another is laid out as one of its elements.
TEST_F(DrawnScene, CanvasesDrawBySortingOrderAndNestedOnesJoinTheirOuterCanvas) {
    GameObject& overlay = engine.persistentScene().CreateObject("Overlay");
    overlay.AddComponent<Canvas>()->sortingOrder = 10;
    engine.persistentScene().CreateObject("Popup", &overlay.transform()).AddComponent<Image>();
    GameObject& game = Make("Game");
    game.AddComponent<Canvas>();
    game.AddComponent<Image>();
    GameObject& inner = Make("Inner", &game);
    // The inner canvas's order of 20 would put it after the overlay if it were drawn as a canvas
    // of its own. It has no entry, and its Coin is listed under Game.
    inner.AddComponent<Canvas>()->sortingOrder = 20;
    Make("Coin", &inner).AddComponent<Text>();
    GameObject& off = Make("Off");
    // A disabled canvas is left out together with the widgets below it, so neither Off nor Hidden
    // is expected.
    off.AddComponent<Canvas>()->SetEnabled(false);
    Make("Hidden", &off).AddComponent<Text>();
    engine.Frame();

    DrawList list = DrawList::Of(engine.loadedScenes(), {1920, 1080});
    ASSERT_EQ(list.canvases.size(), 2u);
    EXPECT_EQ(list.canvases[0].canvas->gameObject().name, "Game");
    EXPECT_EQ(Names(list.canvases[0]), (std::vector<std::string>{"Game", "Coin"}));
    ExpectNear(list.canvases[0].widgets[0].rect, {0, 0, 1920, 1080}, "a canvas's own widget covers the screen");
    EXPECT_EQ(list.canvases[1].canvas->gameObject().name, "Overlay");
    EXPECT_EQ(Names(list.canvases[1]), (std::vector<std::string>{"Popup"}));
}

}  // namespace
}  // namespace furrow
