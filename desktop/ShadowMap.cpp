#include "desktop/ShadowMap.h"

#include <cmath>

namespace furrow::desktop {
namespace {
// The sun's axes: `right` and `up` across its view, `ahead` along its light.
struct SunAxes {
    Vector3 right, up, ahead;
};

SunAxes Axes() {
    const Vector3 ahead = -ShadowMap::kToSun.normalized();
    const Vector3 right = Vector3::Cross(Vector3::forward(), ahead).normalized();
    return {right, Vector3::Cross(ahead, right), ahead};
}

constexpr float kDepth = 120;  // metres of the sun's view in front of and behind the centre
}  // namespace

ShadowMap::ShadowMap(int size) : size_(size) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    // Outside the map nothing is in shadow.
    const float lit[4] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, lit);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

void ShadowMap::Begin() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glClear(GL_DEPTH_BUFFER_BIT);
}

Vector3 ShadowMap::Centre(const DrawnCamera& camera) {
    Vector3 ahead = camera.rotation * Vector3::forward();
    ahead.y = 0;
    const float flat = ahead.magnitude();
    Vector3 centre = camera.position + (flat > 1e-3f ? ahead / flat : Vector3::zero()) * (kReach * 0.6f);
    centre.y = 0;
    return centre;
}

Matrix4x4 ShadowMap::ViewProjection(const DrawnCamera& camera) const {
    const SunAxes axes = Axes();
    const Vector3 centre = Centre(camera);
    const float texel = 2 * kReach / static_cast<float>(size_);
    const float x = std::floor(Vector3::Dot(centre, axes.right) / texel) * texel;
    const float y = std::floor(Vector3::Dot(centre, axes.up) / texel) * texel;
    const float z = Vector3::Dot(centre, axes.ahead);
    Matrix4x4 m;
    const Vector3 rows[3] = {axes.right / kReach, axes.up / kReach, axes.ahead / kDepth};
    const float offsets[3] = {-x / kReach, -y / kReach, -z / kDepth};
    for (int r = 0; r < 3; ++r) {
        m(r, 0) = rows[r].x;
        m(r, 1) = rows[r].y;
        m(r, 2) = rows[r].z;
        m(r, 3) = offsets[r];
    }
    return m;
}

}  // namespace furrow::desktop
