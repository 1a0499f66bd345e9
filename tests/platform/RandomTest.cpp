#include <gtest/gtest.h>

#include <set>

#include "platform/Engine.h"
#include "platform/Random.h"

namespace furrow {
namespace {

TEST(Random, SameSeedSameNumbers) {
    Engine engine;
    auto draw = [] {
        std::vector<float> v;
        for (int i = 0; i < 20; ++i) v.push_back(i % 2 ? Random::value() : static_cast<float>(Random::Range(0, 1000)));
        return v;
    };
    Random::InitState(42);
    auto first = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), first);
    Random::InitState(43);
    EXPECT_NE(draw(), first);
}

TEST(Random, IntRangesExcludeTheMaximumAndFloatRangesIncludeBothEnds) {
    Engine engine;
    Random::InitState(7);
    std::set<int> seen, reversed;
    for (int i = 0; i < 2000; ++i) {
        seen.insert(Random::Range(0, 5));
        reversed.insert(Random::Range(5, 2));
        float f = Random::Range(-1.5f, 1.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 1.5f);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4})) << "the int maximum is excluded";
    EXPECT_EQ(reversed, (std::set<int>{3, 4, 5})) << "reversed ends: max < r <= min";
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

}  // namespace
}  // namespace furrow
