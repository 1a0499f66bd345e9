#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Slider.h"

namespace furrow {
namespace {

TEST(Slider, ValueStaysInsideTheRangeAndListenersHearChangesOnly) {
    Engine engine;
    auto& slider = *engine.activeScene().CreateObject("Water").AddComponent<Slider>();
    std::vector<float> heard;
    slider.AddListener([&](float v) { heard.push_back(v); });

    slider.SetMaxValue(10);
    struct Case {
        float set, expected;
    };
    for (Case c : {Case{4, 4}, Case{-3, 0}, Case{12, 10}, Case{10, 10}}) {
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.expected) << "set " << c.set;
    }
    EXPECT_EQ(heard, (std::vector<float>{4, 0, 10})) << "setting the same value again is no change";
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 1);

    slider.SetMaxValue(6);
    EXPECT_FLOAT_EQ(slider.value(), 6) << "a shrinking range pulls the value in";
    slider.SetMinValue(8);
    EXPECT_FLOAT_EQ(slider.maxValue(), 8);
    EXPECT_FLOAT_EQ(slider.value(), 8);

    slider.SetMinValue(0);
    slider.wholeNumbers = true;
    slider.SetValueWithoutNotify(2.5f);
    EXPECT_FLOAT_EQ(slider.value(), 2) << "whole numbers round ties to even";
    EXPECT_EQ(heard.back(), 8);
}

}  // namespace
}  // namespace furrow
