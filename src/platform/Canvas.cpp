#include "platform/Canvas.h"

#include <cmath>

#include "platform/Mathf.h"

namespace furrow {

float Canvas::ScaleFactor(Vector2 screen) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // Blending the ratios' logarithms makes a screen twice as wide and half as tall come out at
    // scale 1 with the blend at 0.5, where a plain average would enlarge it.
    float byWidth = std::log2(Mathf::Max(screen.x, 1.0f) / referenceResolution.x);
    float byHeight = std::log2(Mathf::Max(screen.y, 1.0f) / referenceResolution.y);
    if (expand) return std::exp2(Mathf::Min(byWidth, byHeight));
    return std::exp2(Mathf::Lerp(byWidth, byHeight, matchWidthOrHeight));
}

}  // namespace furrow
