#pragma once

namespace furrow::desktop {

/// What the window spends on the farm at one graphics quality level: the sun's shadow map (its
/// size in texels, 0 for no shadows), multisampling (samples a pixel, 0 for none; the driver may
/// offer fewer) and how far the farm is drawn before the fog takes it.
struct RenderProfile {
    int shadowSize = 0;
    int samples = 0;
    float drawDistance = 100;

    /// The profile of a QualitySettings level; levels above the last are the last's.
    static RenderProfile ForQuality(int level);
};

}  // namespace furrow::desktop
