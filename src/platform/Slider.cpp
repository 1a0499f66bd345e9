/*
 * Holds a slider's value within its range: each write of the value goes through Clamped, and
 * SetValue calls listeners only when the result differs.
 */
#include "platform/Slider.h"

#include "platform/Mathf.h"

namespace furrow {

float Slider::Clamped(float value) const {
    float v = Mathf::Clamp(value, min_, max_);
    return wholeNumbers ? Mathf::Round(v) : v;
}

void Slider::SetValue(float value) {
    float before = value_;
    value_ = Clamped(value);
    if (value_ == before) return;
    // A copy, so a listener may change the list while it runs.
    auto listeners = listeners_;
    for (auto& listener : listeners) listener(value_);
}

void Slider::SetValueWithoutNotify(float value) { value_ = Clamped(value); }

void Slider::SetMinValue(float min) {
    min_ = min;
    // A minimum of 5 set over a maximum of 1 lifts the maximum to 5.
    if (max_ < min_) max_ = min_;
    SetValue(value_);
}

void Slider::SetMaxValue(float max) {
    max_ = max;
    if (min_ > max_) min_ = max_;
    SetValue(value_);
}

float Slider::normalizedValue() const { return Mathf::InverseLerp(min_, max_, value_); }

}  // namespace furrow
