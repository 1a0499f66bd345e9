#include "scripts/KivArrowMovement.h"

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

/// The arrow scroller and two arrows drawn with the arrow material, whose offsets the designer
/// left at (0.25, 0.5).
class ArrowScroll : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterGameTypesOnce(); }
    void SetUp() override {
        Debug::ClearCapture();
        Debug::SetEcho(false);
        for (Renderer* arrow : {&first, &second}) {
            arrow->material.mainTextureOffset = {0.25f, 0.5f};
            scroll.ArrowMaterial.push_back(arrow);
        }
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        Debug::SetEcho(true);
    }

    Engine engine;
    Renderer& first = *engine.activeScene().CreateObject("Arrow1").AddComponent<Renderer>();
    Renderer& second = *engine.activeScene().CreateObject("Arrow2").AddComponent<Renderer>();
    KivArrowMovement& scroll = *engine.activeScene().CreateObject("Arrows").AddComponent<KivArrowMovement>();

    /// Every arrow shows game time x speed along U and 1 along V.
    void ExpectScrolledBy(float speed) {
        for (Renderer* arrow : {&first, &second}) {
            EXPECT_FLOAT_EQ(arrow->material.mainTextureOffset.x, static_cast<float>(Time::time() * speed));
            EXPECT_EQ(arrow->material.mainTextureOffset.y, 1.0f);
        }
    }
};

TEST_F(ArrowScroll, OffsetIsGameTimeTimesSpeedAlongUAndOneAlongV) {
    for (float speed : {0.0f, 0.8f, -1.5f}) {
        SCOPED_TRACE(speed);
        scroll.Movementspeed = speed;
        engine.RunSeconds(1);
        ExpectScrolledBy(speed);
        // The clock runs on across speeds: 0.8 starts at about 1.5 s, so it shows about 2.0 after
        // the full-speed second and 2.4 after the half-speed one.
        Time::SetTimeScale(0.5f);  // game time, not real time
        engine.RunSeconds(1);
        ExpectScrolledBy(speed);
        Time::SetTimeScale(1);
    }
}

TEST_F(ArrowScroll, OffsetIsSetFromTheClockNotAddedUp) {
    scroll.Movementspeed = 2;
    engine.RunSeconds(1);
    scroll.SetEnabled(false);
    engine.RunSeconds(1);
    EXPECT_NEAR(first.material.mainTextureOffset.x, 2, 0.05f);  // left where it was while off

    scroll.SetEnabled(true);
    engine.Frame();
    ExpectScrolledBy(2);  // caught up with the clock at once
    // Two seconds at speed 2 give 4; adding up per frame would have resumed from 2.
    EXPECT_NEAR(first.material.mainTextureOffset.x, 4, 0.1f);
}

TEST_F(ArrowScroll, AnUnsetEntryIsReportedAfterTheArrowsBeforeItScroll) {
    scroll.Movementspeed = 1;
    scroll.ArrowMaterial = {&first, nullptr};
    engine.RunSeconds(1);
    EXPECT_TRUE(Debug::CaptureContains("KivArrowMovement on /Arrows (Update): missing reference `ArrowMaterial[1]`"));
    EXPECT_FLOAT_EQ(first.material.mainTextureOffset.x, static_cast<float>(Time::time()));
}

}  // namespace
}  // namespace furrow
