#pragma once
#include <optional>

#include "platform/DrawList.h"
#include "platform/Matrix4x4.h"
#include "platform/Vector2.h"

namespace furrow::desktop {

/// How the 3-D farm is projected: the camera looks along its +Z with +Y up, so the projection is
/// the left-handed one of the world's axes; depth runs from kNear to kFar metres.
struct CameraView {
    static constexpr float kNear = 0.1f;
    static constexpr float kFar = 2000;

    /// World to clip space for a view of `aspect` (width over height) reaching `far` metres.
    static Matrix4x4 ViewProjection(const DrawnCamera& camera, float aspect, float far = kFar);
    /// Where a world point lands in pixels of a `screen`-sized frame, (0, 0) lower-left; nothing
    /// when it lies behind the camera.
    static std::optional<Vector2> WorldToScreen(const DrawnCamera& camera, Vector2 screen, const Vector3& point);
};

}  // namespace furrow::desktop
