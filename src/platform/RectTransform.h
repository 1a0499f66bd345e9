#pragma once
#include "platform/Component.h"
#include "platform/Vector2.h"

namespace furrow {

/// The layout rectangle of a UI element within its parent's rectangle. Anchors and pivot are
/// fractions of a rectangle (0, 0 its lower-left corner, 1, 1 its upper-right). The anchored
/// position is the transform's local x and y, so tweens of the transform move the element too.
class RectTransform : public Component {
public:
    /// Where the lower-left and upper-right anchors sit in the parent; equal anchors pin a point.
    Vector2 anchorMin = {0.5f, 0.5f};
    Vector2 anchorMax = {0.5f, 0.5f};
    /// The point of this rectangle that the anchored position places, and about which it scales.
    Vector2 pivot = {0.5f, 0.5f};
    /// The size minus the span between the anchors: the size itself when the anchors meet.
    Vector2 sizeDelta = {100, 100};

    /// The pivot's offset from its place between the anchors.
    Vector2 anchoredPosition() const { return ToVector2(transform().localPosition); }
    void SetAnchoredPosition(Vector2 position) {
        Vector3 local = transform().localPosition;
        local.x = position.x;
        local.y = position.y;
        transform().localPosition = local;
    }
};

}  // namespace furrow
