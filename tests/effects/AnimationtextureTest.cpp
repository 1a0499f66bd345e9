#include "effects/Animationtexture.h"

#include <optional>

#include <gtest/gtest.h>

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"
#include "scripts/GameTypes.h"

namespace furrow {
namespace {

/// Writes its own offset into its object's renderer in the ordinary per-frame update.
class OffsetWriter : public Component {
public:
    // An offset far from the expected ones, so the result shows which of the two components wrote
    // last in the frame.
    void Update() override { GetComponent<Renderer>()->material.mainTextureOffset = {9, 9}; }
};

/// A belt: a renderer whose offset the designer left at (0.3, 0.3), and its scroller.
class SurfaceScroll : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterGameTypesOnce(); }
    void SetUp() override {
        Debug::ClearCapture();
        Debug::SetEcho(false);
        renderer.material.mainTextureOffset = {0.3f, 0.3f};
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        Debug::SetEcho(true);
    }

    Engine engine;
    GameObject& belt = engine.activeScene().CreateObject("Belt");
    Renderer& renderer = *belt.AddComponent<Renderer>();
    Animationtexture& scroll = *belt.AddComponent<Animationtexture>();

    Vector2 Offset() const { return renderer.material.mainTextureOffset; }
};

TEST_F(SurfaceScroll, DriftsAtItsVelocityInGameTimeFromZero) {
    struct Case {
        std::optional<Vector2> speed;  // none: the default
        float timeScale;
        Vector2 afterTwoSeconds;
    } cases[] = {
        {std::nullopt, 1, {-1, 0}},  // half a texture width a second towards -U, none along V
        {Vector2{0.25f, 1}, 1, {0.5f, 2}},
        {std::nullopt, 0.5f, {-0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        Engine fresh;
        GameObject& object = fresh.activeScene().CreateObject("Belt");
        Renderer& shown = *object.AddComponent<Renderer>();
        shown.material.mainTextureOffset = {0.3f, 0.3f};
        auto& surface = *object.AddComponent<Animationtexture>();
        if (c.speed) surface.Animationspeed = *c.speed;
        Time::SetTimeScale(c.timeScale);
        fresh.RunFrames(120);
        EXPECT_NEAR(shown.material.mainTextureOffset.x, c.afterTwoSeconds.x, 1e-4);
        EXPECT_NEAR(shown.material.mainTextureOffset.y, c.afterTwoSeconds.y, 1e-4);
        if (!c.speed) {
            EXPECT_EQ(shown.material.mainTextureOffset.y, 0.0f);
        }
    }
}

TEST_F(SurfaceScroll, AppliesAfterTheFramesOrdinaryUpdates) {
    belt.AddComponent<OffsetWriter>();
    engine.RunFrames(60);
    EXPECT_NEAR(Offset().x, -0.5f, 1e-4);
    EXPECT_EQ(Offset().y, 0.0f);
}

TEST_F(SurfaceScroll, KeepsCountingWhileTheRendererIsHiddenAndShowsTheWholeOffsetAgain) {
    engine.RunFrames(60);
    renderer.SetEnabled(false);
    engine.RunFrames(60);
    // While hidden, the renderer keeps the offset it had at frame 60.
    EXPECT_NEAR(Offset().x, -0.5f, 1e-4);

    renderer.SetEnabled(true);
    engine.Frame();
    // 60 shown, 60 hidden and 1 more frame make 121, so the hidden second is included and the
    // offset jumps to about -1.008.
    EXPECT_NEAR(Offset().x, -0.5f * 121 / 60, 1e-4);
}

TEST_F(SurfaceScroll, AnObjectWithoutARendererIsReported) {
    GameObject& bare = engine.activeScene().CreateObject("Bare");
    bare.AddComponent<Animationtexture>();
    engine.RunFrames(2);
    EXPECT_TRUE(Debug::CaptureContains("Animationtexture on /Bare (LateUpdate): missing reference `Renderer`"));
    EXPECT_NEAR(Offset().x, -0.5f * 2 / 60, 1e-4);  // the belt beside it scrolls on
}

}  // namespace
}  // namespace furrow
