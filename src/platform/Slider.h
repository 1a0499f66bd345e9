#pragma once
#include <functional>
#include <vector>

#include "platform/Component.h"

namespace furrow {

/// A slider or progress bar: value kept within [minValue, maxValue].
class Slider : public Component {
public:
    bool interactable = true;
    /// Values are rounded to whole numbers when set.
    bool wholeNumbers = false;

    float value() const { return value_; }
    /// Clamps (and rounds for wholeNumbers); listeners hear a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float minValue() const { return min_; }
    void SetMinValue(float min);
    float maxValue() const { return max_; }
    void SetMaxValue(float max);
    /// value as a 0..1 fraction of the range.
    float normalizedValue() const;

    void AddListener(std::function<void(float)> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }

private:
    float Clamped(float value) const;
    float value_ = 0;
    float min_ = 0;
    float max_ = 1;
    std::vector<std::function<void(float)>> listeners_;
};

}  // namespace furrow
