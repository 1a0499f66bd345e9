/*
 * Flips a switch and tells its listeners; Press checks that input is allowed, then goes through
 * SetIsOn.
 */
#include "platform/Toggle.h"

#include "platform/Engine.h"

namespace furrow {

void Toggle::SetIsOn(bool on) {
    if (isOn_ == on) return;
    isOn_ = on;
    // A copy, as a listener may change the list.
    auto listeners = listeners_;
    for (auto& listener : listeners) engine().Guard(*this, "onValueChanged", [&] { listener(on); });
}

bool Toggle::Press() {
    if (!isActiveAndEnabled() || !interactable) return false;
    SetIsOn(!isOn_);
    return true;
}

}  // namespace furrow
