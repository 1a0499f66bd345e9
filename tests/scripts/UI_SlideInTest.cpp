#include "scripts/UI_SlideIn.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"

namespace furrow {
namespace {

constexpr Vector2 kRest{100, 50};

/// A panel resting at (100, 50) on a 1920 x 1080 screen, its slide-in set up before it is first
/// enabled, as a scene file sets it.
struct SlidingPanel {
    Engine engine;
    GameObject& panel = engine.activeScene().CreateObject("Panel");

    // The order matters: the panel is inactive while the rest position, side and smooth value are
    // set, so that enabling it already sees them. Added to an active panel, the component would
    // start with its default fields.
    UI_SlideIn& Open(UI_SlideIn::SlideType type, float smooth) {
        panel.SetActive(false);
        panel.AddComponent<RectTransform>()->SetAnchoredPosition(kRest);
        auto& slide = *panel.AddComponent<UI_SlideIn>();
        slide.slideType = type;
        slide.smooth = smooth;
        panel.SetActive(true);
        return slide;
    }
    Vector2 At() const { return panel.GetComponent<RectTransform>()->anchoredPosition(); }
};

TEST(SlideIn, EachFrameCoversTheSmoothstepShareOfTheRemainingWay) {
    struct Case {
        float smooth;
        float afterOneFrame;  // y, coming from 1080 below the rest
    };
    // The share is s * s * (3 - 2 * s). For 0.1 that is 0.01 * 2.8 = 0.028, so y goes from -1030
    // to about -999.76. For 0.5 it is exactly a half, and 3 behaves like 1.
    const Case cases[] = {
        {0, 50 - 1080},                 // never moves
        {0.1f, 50 - 1080 * (1 - 0.028f)},
        {0.5f, 50 - 1080 * 0.5f},
        {1, 50},                        // at rest in the first frame
        {3, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.smooth);
        SlidingPanel fresh;
        fresh.Open(UI_SlideIn::SlideType::FromBottom, c.smooth);
        EXPECT_EQ(fresh.At(), (Vector2{100, 50 - 1080}));
        fresh.engine.Frame();
        EXPECT_NEAR(fresh.At().y, c.afterOneFrame, 0.01f);
        // Enough for the slowest moving case: 1080 * 0.972^600 is far below the 0.01 tolerance.
        fresh.engine.RunFrames(600);
        EXPECT_NEAR(fresh.At().y, c.smooth == 0 ? 50 - 1080 : 50, 0.01f);
    }
}

TEST(SlideIn, EachSideStartsOneScreenOffAndMovesOnItsOwnAxisOnly) {
    struct Case {
        UI_SlideIn::SlideType type;
        Vector2 start;
    };
    const Case cases[] = {{UI_SlideIn::SlideType::FromBottom, {100, 50 - 1080}},
                          {UI_SlideIn::SlideType::FromTop, {100, 50 + 1080}},
                          {UI_SlideIn::SlideType::FromLeft, {100 - 1920, 50}},
                          {UI_SlideIn::SlideType::FromRight, {100 + 1920, 50}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        SlidingPanel fresh;
        fresh.Open(c.type, 0.3f);
        EXPECT_EQ(fresh.At(), c.start);
        for (int frame = 0; frame < 120; ++frame) {
            fresh.engine.Frame();
            // A start with the rest's x marks a vertical slide. The axis that does not slide is
            // compared exactly, in each frame.
            if (c.start.x == kRest.x) {
                EXPECT_EQ(fresh.At().x, kRest.x);
            } else {
                EXPECT_EQ(fresh.At().y, kRest.y);
            }
        }
        EXPECT_NEAR(fresh.At().x, kRest.x, 0.01f);
        EXPECT_NEAR(fresh.At().y, kRest.y, 0.01f);
    }
}

TEST(SlideIn, CloseWindowSendsAVerticalPanelUpAndLeavesASidewaysOneWhereItIs) {
    SlidingPanel vertical;
    UI_SlideIn& slide = vertical.Open(UI_SlideIn::SlideType::FromBottom, 0.5f);
    vertical.engine.RunFrames(60);
    slide.CloseWindow();
    vertical.engine.RunFrames(60);
    // The closed position is 1.25 screen heights, 1350, whatever the rest position, and lies above
    // even for a panel that came from the bottom.
    EXPECT_NEAR(vertical.At().y, 1.25f * 1080, 0.01f);

    SlidingPanel sideways;
    UI_SlideIn& left = sideways.Open(UI_SlideIn::SlideType::FromLeft, 0.5f);
    sideways.engine.RunFrames(60);
    left.CloseWindow();
    sideways.engine.RunFrames(60);
    EXPECT_NEAR(sideways.At().x, kRest.x, 0.01f);
    EXPECT_EQ(sideways.At().y, kRest.y);
}

// Reopened after CloseWindow, a panel comes back to where the scene put it, as on its first opening.
TEST(SlideIn, APanelReopenedAfterClosingSlidesBackToItsCapturedRest) {
    SlidingPanel p;
    UI_SlideIn& slide = p.Open(UI_SlideIn::SlideType::FromBottom, 0.5f);
    p.engine.RunFrames(60);
    slide.CloseWindow();
    p.engine.RunFrames(60);
    p.panel.SetActive(false);
    p.panel.SetActive(true);
    // The start is again one screen below the rest, at -1030, and not below the closed position of
    // 1350: enabling the panel again must not capture where it was left.
    EXPECT_EQ(p.At(), (Vector2{100, 50 - 1080}));
    EXPECT_EQ(slide.restPosition(), kRest);
    p.engine.RunFrames(60);
    EXPECT_NEAR(p.At().y, kRest.y, 0.01f);
}

}  // namespace
}  // namespace furrow
