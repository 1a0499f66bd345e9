#include "desktop/CameraView.h"

#include <cmath>
#include <numbers>

namespace furrow::desktop {

Matrix4x4 CameraView::ViewProjection(const DrawnCamera& camera, float aspect, float far) {
    // The view is the inverse of the camera's rotation and position.
    Quaternion inverse = Quaternion::Inverse(camera.rotation);
    Matrix4x4 view = Matrix4x4::TRS(Vector3::zero(), inverse, Vector3::one());
    Vector3 moved = inverse * (camera.position * -1.0f);
    view(0, 3) = moved.x;
    view(1, 3) = moved.y;
    view(2, 3) = moved.z;

    float f = 1.0f / std::tan(camera.fieldOfView * std::numbers::pi_v<float> / 360.0f);
    Matrix4x4 projection;
    projection.m.fill(0);
    projection(0, 0) = f / (aspect > 0 ? aspect : 1);
    projection(1, 1) = f;
    // +Z ahead: depth grows with z and w is z itself.
    projection(2, 2) = (far + kNear) / (far - kNear);
    projection(2, 3) = -2 * far * kNear / (far - kNear);
    projection(3, 2) = 1;
    return projection * view;
}

std::optional<Vector2> CameraView::WorldToScreen(const DrawnCamera& camera, Vector2 screen, const Vector3& p) {
    Matrix4x4 vp = ViewProjection(camera, screen.x / screen.y);
    float x = vp(0, 0) * p.x + vp(0, 1) * p.y + vp(0, 2) * p.z + vp(0, 3);
    float y = vp(1, 0) * p.x + vp(1, 1) * p.y + vp(1, 2) * p.z + vp(1, 3);
    float w = vp(3, 0) * p.x + vp(3, 1) * p.y + vp(3, 2) * p.z + vp(3, 3);
    // Also drops points in front of the camera up to kNear, which keeps the divide below away from
    // zero.
    if (w <= kNear) return std::nullopt;
    return Vector2{(x / w + 1) / 2 * screen.x, (y / w + 1) / 2 * screen.y};
}

}  // namespace furrow::desktop
