#include "desktop/CameraView.h"

#include <gtest/gtest.h>

namespace furrow::desktop {
namespace {

constexpr Vector2 kScreen{1280, 720};

// A camera at the origin turned to look along +X: ahead is the screen's centre, its right and up
// are the screen's right and up, and behind it is off the screen.
TEST(CameraView, PutsWhatIsAheadRightAndAboveWhereThePlayerSeesIt) {
    DrawnCamera camera;
    camera.position = {0, 1, 0};
    camera.rotation = Quaternion::Euler(0, 90, 0);
    camera.fieldOfView = 60;

    auto centre = CameraView::WorldToScreen(camera, kScreen, {10, 1, 0});
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, 640, 0.5f);
    EXPECT_NEAR(centre->y, 360, 0.5f);

    auto right = CameraView::WorldToScreen(camera, kScreen, {10, 1, -2});  // +X ahead: right is -Z
    ASSERT_TRUE(right);
    EXPECT_GT(right->x, 640);
    EXPECT_NEAR(right->y, 360, 0.5f);

    // The top edge of the view is half the field of view up.
    auto top = CameraView::WorldToScreen(camera, kScreen, {10, 1 + 10 * std::tan(30 * 3.14159265f / 180), 0});
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->y, 720, 0.5f);

    EXPECT_FALSE(CameraView::WorldToScreen(camera, kScreen, {-10, 1, 0}));
}

}  // namespace
}  // namespace furrow::desktop
