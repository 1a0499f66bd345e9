#pragma once
#include "platform/Assets.h"
#include "platform/Color.h"
#include "platform/Component.h"

namespace furrow {

/// A UI image showing a sprite, tinted by color; fillAmount is the shown fraction (0..1) for
/// filled images such as progress bars.
class Image : public Component {
public:
    Sprite* sprite = nullptr;
    Color color;
    /// False: only the image's outline is drawn, a frame around what lies inside it.
    bool fillCenter = true;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1;
};

}  // namespace furrow
