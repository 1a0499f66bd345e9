#pragma once
#include "platform/Rect.h"
#include "platform/Vector2.h"

namespace furrow {

class GameObject;

/// Where one UI element lands on the screen: its rectangle in its own units around its pivot,
/// where the pivot is on the screen, and how many screen pixels one of its units covers (the
/// canvas scale times the local scales from the canvas down). Rotations are not drawn.
class UiPlacement {
public:
    /// The canvas itself: the whole screen of `screen` pixels at scaleFactor pixels per unit.
    static UiPlacement ForCanvas(Vector2 screen, float scaleFactor);
    /// The element `object` inside this one, from its RectTransform's anchors, pivot and size
    /// (a RectTransform's defaults when it has none) and its transform's local x, y and scale.
    UiPlacement Child(const GameObject& object) const;

    /// The rectangle in screen pixels, (0, 0) the screen's lower-left corner.
    Rect screenRect() const;
    /// Screen pixels per unit upwards: what a font size is multiplied by.
    float verticalScale() const { return scale_.y; }

private:
    Vector2 pivot_;  // on the screen
    Vector2 scale_;
    Rect local_;     // around the pivot, in the element's units
};

}  // namespace furrow
