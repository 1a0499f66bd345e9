#pragma once
#include <epoxy/gl.h>

namespace furrow::desktop {

/// An off-screen colour and depth buffer of several samples a pixel for the farm, resolved into
/// the window's frame once drawn. Remade when the frame's size or the samples change.
class MultisampleTarget {
public:
    MultisampleTarget() = default;
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    /// The most samples a pixel the driver offers (0 or 1: none).
    static int DriverSamples();

    /// Binds the target for drawing at that size; false (and the window's frame bound) when
    /// `samples` is below 2.
    bool Begin(int width, int height, int samples);
    /// Resolves the drawn target into the window's frame and binds that.
    void Resolve() const;

private:
    void Release();
    int width_ = 0, height_ = 0, samples_ = 0;
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
};

}  // namespace furrow::desktop
