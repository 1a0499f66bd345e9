#include <gtest/gtest.h>

#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/FollowCamera.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Outline.h"
#include "platform/ParticleSystem.h"
#include "platform/RectTransform.h"
#include "platform/Renderer.h"
#include "platform/SceneLoader.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/VehicleController.h"

namespace furrow {
namespace {

// One object per widget, filled from a scene file as the designer writes it.
constexpr const char* kScene = R"({"objects": [
  {"name": "Truck", "components": [
     {"type": "Rigidbody", "fields": {"isKinematic": true}},
     {"type": "VehicleController", "fields": {"maxSpeed": 9, "turnRate": 45, "engineRunning": true}},
     {"type": "Renderer", "fields": {"shape": "Capsule", "material": {"mainTexture": "saari_red", "mainTextureOffset": [0.5, 0]}}},
     {"type": "Outline", "fields": {"enabled": false, "color": "#FF800080", "width": 4}}]},
  {"name": "RccCamera", "components": [{"type": "FollowCamera", "fields": {"target": "/Truck", "distance": 7, "height": 2}}]},
  {"name": "Farmer", "components": [
     {"type": "Animator", "fields": {"runtimeAnimatorController": "farmer_walk", "speed": 2}},
     {"type": "AudioSource", "fields": {"clip": "ding", "playOnAwake": false, "volume": 0.5}},
     {"type": "ParticleSystem", "fields": {"playOnAwake": false, "loop": false}}]},
  {"name": "Canvas", "components": [
     {"type": "Canvas", "fields": {"referenceResolution": [800, 600], "matchWidthOrHeight": 1, "sortingOrder": 2}},
     {"type": "RectTransform", "fields": {"anchoredPosition": [0, -300, 0], "sizeDelta": [400, 80],
        "anchorMin": [0, 0], "anchorMax": [1, 0.25], "pivot": [0, 1]}}],
   "children": [
     {"name": "Coin", "components": [{"type": "Text", "fields": {"text": "1 200 سکے", "fontSize": 30}}]},
     {"name": "Water", "components": [{"type": "Slider", "fields": {"value": 15, "minValue": 10, "maxValue": 12}}]},
     {"name": "Icon", "components": [{"type": "Image", "fields": {"sprite": "coin_icon", "color": [1, 0, 0], "fillAmount": 1.5}}]},
     {"name": "Name", "components": [{"type": "InputField", "fields": {"text": "Muhammad Ali", "characterLimit": 8}}]},
     {"name": "Play", "components": [{"type": "Button", "fields": {"interactable": false,
        "onClick": [{"target": "/Truck", "call": "VehicleController.KillEngine"}]}}]}]}
]})";

class PlatformTypes : public ::testing::Test {
protected:
    void SetUp() override {
        auto& assets = engine.assets();
        assets.Add<Texture2D>("saari_red");
        assets.Add<Sprite>("coin_icon");
        assets.Add<AudioClip>("ding");
        assets.Add<RuntimeAnimatorController>("farmer_walk").states = {"Walk", "Pick_Mid"};
        std::string error;
        scene = SceneLoader::Parse(kScene, "Widgets.json", -1, error, engine);
        ASSERT_NE(scene, nullptr) << error;
    }
    template <class T>
    T& Get(const char* path) {
        GameObject* o = scene->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->GetComponent<T>();
    }
    std::string Show(const char* path, const char* type, const char* field) {
        auto* info = TypeRegistry::Instance().Find(type)->FindField(field);
        EXPECT_NE(info, nullptr) << type << "." << field;
        for (const auto& c : scene->Find(path)->components())
            if (c->TypeName() == type) return info->show(*c);
        return "?";
    }

    Engine engine;
    std::unique_ptr<Scene> scene;
};

TEST_F(PlatformTypes, SceneFilesFillEveryWidget) {
    auto& vehicle = Get<VehicleController>("/Truck");
    EXPECT_FLOAT_EQ(vehicle.maxSpeed, 9);
    EXPECT_FLOAT_EQ(vehicle.turnRate, 45);
    EXPECT_TRUE(vehicle.engineRunning);
    auto& renderer = Get<Renderer>("/Truck");
    EXPECT_EQ(renderer.material.mainTexture->name, "saari_red");
    EXPECT_EQ(renderer.material.mainTextureOffset, (Vector2{0.5f, 0}));
    EXPECT_EQ(renderer.shape, Shape::Capsule);
    auto& outline = Get<Outline>("/Truck");
    // Being disabled does not hide a component from GetComponent.
    EXPECT_FALSE(outline.enabled());
    // The colour text reads as RRGGBBAA: FF is 255, giving 1, and 80 is 128, giving about 0.502
    // for green and for alpha.
    EXPECT_EQ(outline.color, (Color{1, 128 / 255.0f, 0, 128 / 255.0f}));
    // The path in the file becomes a pointer to that object's transform.
    EXPECT_EQ(Get<FollowCamera>("/RccCamera").target, &scene->Find("/Truck")->transform());

    auto& animator = Get<Animator>("/Farmer");
    EXPECT_EQ(animator.currentState(), "Walk");
    EXPECT_FLOAT_EQ(animator.speed, 2);
    EXPECT_EQ(Get<AudioSource>("/Farmer").clip->name, "ding");
    EXPECT_FALSE(Get<ParticleSystem>("/Farmer").loop);

    // The file gives three numbers here; only x and y are kept.
    EXPECT_EQ(Get<RectTransform>("/Canvas").anchoredPosition(), (Vector2{0, -300}));
    EXPECT_EQ(Get<RectTransform>("/Canvas").sizeDelta, (Vector2{400, 80}));
    EXPECT_EQ(Get<RectTransform>("/Canvas").anchorMin, (Vector2{0, 0}));
    EXPECT_EQ(Get<RectTransform>("/Canvas").anchorMax, (Vector2{1, 0.25f}));
    EXPECT_EQ(Get<RectTransform>("/Canvas").pivot, (Vector2{0, 1}));
    auto& canvas = Get<Canvas>("/Canvas");
    EXPECT_EQ(canvas.referenceResolution, (Vector2{800, 600}));
    EXPECT_FLOAT_EQ(canvas.matchWidthOrHeight, 1);
    EXPECT_EQ(canvas.sortingOrder, 2);
    EXPECT_EQ(Get<Text>("/Canvas/Coin").text, "1 200 سکے");
    // The file lists value before minValue and maxValue, so 15 must not be cut down against a
    // range that is still incomplete. Against 10 to 12 it comes out as 12.
    EXPECT_FLOAT_EQ(Get<Slider>("/Canvas/Water").value(), 12) << "clamped into the range set beside it";
    EXPECT_EQ(Get<Image>("/Canvas/Icon").sprite->name, "coin_icon");
    EXPECT_FLOAT_EQ(Get<Image>("/Canvas/Icon").fillAmount(), 1);
    // Twelve characters are cut to the limit of eight, again with the limit listed after the text.
    EXPECT_EQ(Get<InputField>("/Canvas/Name").text(), "Muhammad");
    auto& play = Get<Button>("/Canvas/Play");
    EXPECT_FALSE(play.interactable);
    // Fatal, because the next line indexes the first entry.
    ASSERT_EQ(play.onClick.size(), 1u);
    EXPECT_EQ(play.onClick[0].target, scene->Find("/Truck"));
}

TEST_F(PlatformTypes, FieldsReadBackForScripts) {
    // currentState, like oneShotCount below, is not in the scene text: reading back also covers
    // state that a component keeps for itself.
    EXPECT_EQ(Show("/Farmer", "Animator", "currentState"), "Walk");
    EXPECT_EQ(Show("/Farmer", "Animator", "runtimeAnimatorController"), "farmer_walk");
    EXPECT_EQ(Show("/Farmer", "AudioSource", "oneShotCount"), "0");
    EXPECT_EQ(Show("/Truck", "VehicleController", "engineRunning"), "true");
    EXPECT_EQ(Show("/Canvas", "RectTransform", "anchoredPosition"), "0 -300");
    EXPECT_EQ(Show("/Truck", "Renderer", "shape"), "Capsule");
    EXPECT_EQ(Show("/Canvas/Play", "Button", "onClick"), "[/Truck VehicleController.KillEngine()]");
    // The scene sets only the texture and its offset; the scale and colour shown here are
    // defaults.
    EXPECT_EQ(Show("/Truck", "Renderer", "material"),
              "{mainTexture: saari_red, mainTextureOffset: 0.5 0, mainTextureScale: 1 1, color: 1 1 1 1}");
}

TEST_F(PlatformTypes, NewFieldsKeepTheirDefaultsWhenLeftOut) {
    std::string error;
    auto bare = SceneLoader::Parse(R"({"objects": [{"name": "Box", "components": [
        {"type": "Renderer"}, {"type": "Canvas"}, {"type": "RectTransform"}]}]})",
                                   "Bare.json", -1, error, engine);
    ASSERT_NE(bare, nullptr) << error;
    GameObject& box = *bare->Find("/Box");
    EXPECT_EQ(box.GetComponent<Renderer>()->shape, Shape::Box);
    EXPECT_EQ(box.GetComponent<Canvas>()->referenceResolution, (Vector2{1920, 1080}));
    auto& rect = *box.GetComponent<RectTransform>();
    EXPECT_EQ(rect.anchorMin, (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(rect.anchorMax, (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(rect.pivot, (Vector2{0.5f, 0.5f}));
}

TEST_F(PlatformTypes, UnknownShapeNamesAreRefusedWithTheNamesThatExist) {
    for (const char* shape : {R"("Cube")", R"("box")", "3", "null"}) {
        std::string text = std::string(R"({"objects": [{"name": "Crate", "components": [{"type": "Renderer", "fields": {"shape": )") +
                           shape + "}}]}]}";
        std::string error;
        EXPECT_EQ(SceneLoader::Parse(text, "Crate.json", -1, error, engine), nullptr) << shape;
        EXPECT_NE(error.find("Crate.json: /Crate: Renderer.shape: expected one of Box, Cylinder, Sphere, Capsule, Plane, Quad, got "),
                  std::string::npos)
            << error;
    }
}

}  // namespace
}  // namespace furrow
