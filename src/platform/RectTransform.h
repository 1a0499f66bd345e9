#pragma once
#include "platform/Component.h"
#include "platform/Vector2.h"

namespace furrow {

/// The layout rectangle of a UI element. Anchors are always the parent's centre, so the anchored
/// position is the transform's local x and y: tweens of the transform move the element too.
class RectTransform : public Component {
public:
    Vector2 sizeDelta = {100, 100};

    Vector2 anchoredPosition() const { return ToVector2(transform().localPosition); }
    void SetAnchoredPosition(Vector2 position) {
        transform().localPosition.x = position.x;
        transform().localPosition.y = position.y;
    }
};

}  // namespace furrow
