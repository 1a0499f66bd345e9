#include "desktop/GuideView.h"

#include <gtest/gtest.h>

namespace furrow::desktop {
namespace {

constexpr Vector2 kScreen{1280, 720};

// A view from behind and above a farmer at the origin, looking along +Z: where the guide puts its
// beacon or edge arrow, and which way it points on the screen.
TEST(GuideView, ABeaconInSightAnArrowAtTheEdgeForwhatIsNot) {
    DrawnCamera camera;
    camera.position = {0, 3, -6};
    camera.rotation = Quaternion::Euler(20, 0, 0);
    const Vector3 farmer{0, 0, 0};
    const float inset = kScreen.y * GuideSight::kEdgeInset;
    struct Case {
        Vector3 target;
        bool onScreen;
        Vector2 direction;  // roughly
        Vector2 point;      // for an arrow: on the edge it keeps to (negative: any)
    } cases[] = {
        {{0, 0, 10}, true, {0, 1}, {-1, -1}},
        {{0, 0, -30}, false, {0, -1}, {640, inset}},
        {{60, 0, 0}, false, {1, 0}, {kScreen.x - inset, 360}},
        {{-60, 0, 0}, false, {-1, 0}, {inset, 360}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.x + c.target.z);
        GuideSight sight = GuideSight::Of(camera, kScreen, {c.target, farmer});
        EXPECT_NEAR(sight.distance, c.target.magnitude(), 1e-3);
        EXPECT_EQ(sight.onScreen, c.onScreen);
        EXPECT_NEAR(sight.direction.x, c.direction.x, 0.05f);
        EXPECT_NEAR(sight.direction.y, c.direction.y, 0.05f);
        if (c.point.x >= 0) {
            EXPECT_NEAR(sight.point.x, c.point.x, 1);
            EXPECT_NEAR(sight.point.y, c.point.y, 1);
        }
    }
}

}  // namespace
}  // namespace furrow::desktop
