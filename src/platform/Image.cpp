/*
 * Stores the fill fraction clamped, so 1.5 is kept as 1.
 */
#include "platform/Image.h"

#include "platform/Mathf.h"

namespace furrow {

void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

}  // namespace furrow
