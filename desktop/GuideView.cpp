#include "desktop/GuideView.h"

#include <algorithm>
#include <cmath>

#include "desktop/CameraView.h"

namespace furrow::desktop {
namespace {
Vector2 Unit(Vector2 v, Vector2 otherwise) {
    const float length = std::hypot(v.x, v.y);
    return length > 1e-4f ? Vector2{v.x / length, v.y / length} : otherwise;
}

bool Inside(Vector2 p, Vector2 screen) { return p.x >= 0 && p.y >= 0 && p.x <= screen.x && p.y <= screen.y; }
}  // namespace

GuideSight GuideSight::Of(const DrawnCamera& camera, Vector2 screen, const GuideMark& mark) {
    GuideSight sight;
    Vector3 way = mark.target - mark.mover;
    way.y = 0;
    sight.distance = way.magnitude();
    // The view's ground frame: a target behind the camera still has a side and a way.
    Vector3 forward = camera.rotation * Vector3::forward(), right = camera.rotation * Vector3::right();
    forward.y = right.y = 0;
    const Vector2 ground = Unit({Vector3::Dot(way, right.normalized()), Vector3::Dot(way, forward.normalized())}, {0, 1});
    const auto at = CameraView::WorldToScreen(camera, screen, mark.target);
    const auto from = CameraView::WorldToScreen(camera, screen, mark.mover);
    sight.onScreen = at && Inside(*at, screen);
    if (sight.onScreen) {
        sight.point = *at;
        sight.direction = from ? Unit(*at - *from, ground) : ground;
        return sight;
    }
    sight.direction = ground;
    // From the middle along the way to the target, stopped short of the edge.
    const float inset = screen.y * kEdgeInset;
    const Vector2 half{screen.x / 2 - inset, screen.y / 2 - inset};
    const float reach = std::min(std::abs(ground.x) > 1e-4f ? half.x / std::abs(ground.x) : 1e9f,
                                 std::abs(ground.y) > 1e-4f ? half.y / std::abs(ground.y) : 1e9f);
    sight.point = {screen.x / 2 + ground.x * reach, screen.y / 2 + ground.y * reach};
    return sight;
}

}  // namespace furrow::desktop
