#pragma once
#include <epoxy/gl.h>

#include "platform/DrawList.h"
#include "platform/Matrix4x4.h"

namespace furrow::desktop {

/// The sun's depth map: a square depth texture compared in the sampler (two by two texels
/// filtered), seen through an orthographic view of the ground ahead of the camera.
class ShadowMap {
public:
    /// Where the sun shines from (normalised, pointing at the sky).
    static constexpr Vector3 kToSun{0.42f, 0.78f, -0.47f};
    /// Half the width of the ground the map covers, in metres.
    static constexpr float kReach = 32;

    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    int size() const { return size_; }
    GLuint texture() const { return texture_; }
    /// Binds the map's framebuffer and viewport and clears its depth.
    void Begin() const;
    /// World to the sun's clip space around the ground ahead of `camera`, moved in whole texels so
    /// that shadows do not crawl while the camera moves.
    Matrix4x4 ViewProjection(const DrawnCamera& camera) const;
    /// The centre of the ground ahead of `camera` that the map covers.
    static Vector3 Centre(const DrawnCamera& camera);

private:
    int size_ = 0;
    GLuint texture_ = 0, framebuffer_ = 0;
};

}  // namespace furrow::desktop
