#include <string>

#include <gtest/gtest.h>

#include "effects/Animationtexture.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/ExpectNear.h"
#include "platform/Quaternion.h"
#include "platform/Renderer.h"
#include "platform/SceneLoader.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"
#include "scripts/GameTypes.h"

namespace furrow {
namespace {

using test::ExpectNear;

// A farm corner laid out the way a level designer writes it: every mover named by its
// registered type, its fields by their registered names.
constexpr const char* kFarm = R"({"name": "Farm", "objects": [{"name": "Farm", "children": [
    {"name": "Loop", "children": [
        {"name": "A", "position": [0, 0, 6]},
        {"name": "B", "position": [6, 0, 6]}]},
    {"name": "Cow", "components": [{"type": "AnimalMovement", "fields": {
        "waypoints": ["/Farm/Loop/A", "/Farm/Loop/B"], "moveSpeed": 2}}]},
    {"name": "Arrow1", "components": [{"type": "Renderer"}]},
    {"name": "Arrow2", "components": [{"type": "Renderer"}]},
    {"name": "Arrows", "components": [{"type": "KivArrowMovement", "fields": {
        "Movementspeed": 0.5, "ArrowMaterial": ["/Farm/Arrow1", "/Farm/Arrow2"]}}]},
    {"name": "Belt", "components": [{"type": "Renderer"}, {"type": "Animationtexture", "fields": {
        "Animationspeed": [0, 0.25]}}]},
    {"name": "Track", "rotation": [0, 30, 0], "components": [{"type": "PathRotation"}]}
]}]})";

TEST(AmbientMoversScene, MoversLoadFromASceneFileAndRunThere) {
    RegisterGameTypesOnce();
    Debug::ClearCapture();
    Engine engine;
    engine.SetSceneSource([&engine](const std::string&, int) {
        std::string error;
        auto scene = SceneLoader::Parse(kFarm, "Farm.json", -1, error, engine);
        EXPECT_NE(scene, nullptr) << error;
        return scene;
    });
    ASSERT_TRUE(engine.LoadSceneNow("Farm"));
    Scene& farm = engine.activeScene();
    engine.RunFrames(60);

    ExpectNear(farm.Find("/Farm/Cow")->transform().position(), {0, 0, 2});
    for (const char* arrow : {"/Farm/Arrow1", "/Farm/Arrow2"}) {
        const Vector2 offset = farm.Find(arrow)->GetComponent<Renderer>()->material.mainTextureOffset;
        EXPECT_FLOAT_EQ(offset.x, static_cast<float>(Time::time() * 0.5));
        EXPECT_EQ(offset.y, 1.0f);
    }
    const Vector2 belt = farm.Find("/Farm/Belt")->GetComponent<Renderer>()->material.mainTextureOffset;
    EXPECT_EQ(belt.x, 0.0f);
    EXPECT_NEAR(belt.y, 0.25f, 1e-4);
    EXPECT_TRUE(farm.Find("/Farm/Track")->transform().rotation() == Quaternion::Euler(90, 0, 0));
    EXPECT_TRUE(Debug::Captured().empty());
}

}  // namespace
}  // namespace furrow
