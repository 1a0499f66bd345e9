// The guide as a player sees it: a beacon on the step's target, an arrow at the edge once the
// view is turned away from it.

#include "FrameChecks.h"
#include "Guide.h"
#include "WindowFixture.h"
#include "platform/Camera.h"

namespace furrow {
namespace {

class GuideWindow : public WindowFixture {
protected:
    Guide guide;
    void SetUp() override {
        options.guide = [this] { return guide.Mark(engine); };
        WindowFixture::SetUp();
    }
    desktop::GuideSight Sight() {
        const DrawnCamera camera = *DrawList::Of(engine).camera;
        auto mark = guide.Mark(engine);
        EXPECT_TRUE(mark);
        return desktop::GuideSight::Of(camera, {static_cast<float>(window->width()), static_cast<float>(window->height())},
                                       mark ? *mark : desktop::GuideMark{});
    }
};

TEST_F(GuideWindow, MarksTheFirstStepsTargetAndPointsToItFromTheEdge) {
    StartLevel(1);
    Play(1);
    desktop::GuideSight sight = Sight();
    ASSERT_TRUE(sight.onScreen) << "the basket is ahead at the start";
    desktop::FramePixels frame = Shot();
    const Rect above{sight.point.x - 20, sight.point.y + 5, 40, 40};
    EXPECT_GT(CountOf(frame, above, desktop::Window::kGuide, 60), 40) << "the beacon rises from the target";

    Key(SDLK_e, true);
    Play(1.5);  // half a turn and more
    Key(SDLK_e, false);
    Play(1);
    sight = Sight();
    ASSERT_FALSE(sight.onScreen);
    frame = Shot();
    const Rect badge{sight.point.x - 30, sight.point.y - 30, 60, 60};
    EXPECT_GT(CountOf(frame, badge, desktop::Window::kGuide, 60), 40) << "the edge arrow";
    EXPECT_GT(sight.distance, 5);
}

}  // namespace
}  // namespace furrow
