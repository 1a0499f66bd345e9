#pragma once
#include "platform/Component.h"
#include "platform/Vector2.h"

namespace furrow {

/// The root of a UI layout: it covers the whole screen, and the widgets below it are laid out
/// in reference units that the canvas scales to the screen.
class Canvas : public Component {
public:
    /// The screen size, in pixels, the layout was made for; at that size one unit is one pixel.
    Vector2 referenceResolution = {1920, 1080};
    /// 0 scales by the screen's width against the reference, 1 by its height; between, a blend.
    float matchWidthOrHeight = 0.5f;
    /// Scales by the smaller of the two ratios instead, so the whole reference rectangle fits any
    /// screen shape: what is laid out inside it is never cut at an edge.
    bool expand = false;
    /// Canvases are drawn in ascending order; equal orders keep walk order.
    int sortingOrder = 0;

    /// Screen pixels per reference unit on a screen of `screen` pixels.
    float ScaleFactor(Vector2 screen) const;
};

}  // namespace furrow
