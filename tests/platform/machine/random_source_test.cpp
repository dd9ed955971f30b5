#include "platform/machine/random_source.h"

#include <gtest/gtest.h>

#include <vector>

namespace zelkora {
namespace {

TEST(RandomSource, StaysBelowOneAndRepeatsForASeed) {
    RandomSource a(2026), b(2026);
    float low = 1, high = 0;
    for (int i = 0; i < 200000; ++i) {
        float r = a.next();
        ASSERT_EQ(r, b.next());
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        low = std::min(low, r);
        high = std::max(high, r);
    }
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
}

TEST(RandomSource, TheLargestDrawIsBelowOne) {
    // The largest value the derivation can give, from an all-ones draw.
    EXPECT_LT(static_cast<float>(0xFFFFFFFFu >> 8) * (1.0f / 16777216.0f), 1.0f);
}

TEST(RandomSource, TheSequenceOfASeedIsFixedEverywhere) {
    // mt19937 is fully specified: seed 5489 yields 3499211612 first.
    RandomSource r(5489);
    EXPECT_EQ(r.next(), static_cast<float>(3499211612u >> 8) / 16777216.0f);
    RandomSource again(5489);
    std::vector<float> first, second;
    for (int i = 0; i < 5; ++i)
        first.push_back(again.next());
    again.seed(5489);
    for (int i = 0; i < 5; ++i)
        second.push_back(again.next());
    EXPECT_EQ(first, second);
}

} // namespace
} // namespace zelkora
