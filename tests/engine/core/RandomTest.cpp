/*
 * Checks that a seed fixes the sequence, whether set by a call or in the constructor, and that
 * integer ranges leave out their upper bound while value() stays within 0 to 1.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.hpp"

using eng::Random;

TEST(Random, SeededRunsRepeatAndRangesHoldTheirBounds) {
    Random random;
    EXPECT_FALSE(random.seeded());
    random.seed(42);
    EXPECT_TRUE(random.seeded());
    float a[8];
    for (float& v : a)
        v = random.value();
    Random again(42);
    for (float v : a)
        EXPECT_EQ(again.value(), v);

    bool sawMin = false, sawMaxMinusOne = false;
    // With only five possible results, 10000 draws practically must hit both ends.
    for (int i = 0; i < 10000; ++i) {
        const int r = random.range(-2, 3);
        ASSERT_GE(r, -2);
        ASSERT_LT(r, 3);
        sawMin |= r == -2;
        sawMaxMinusOne |= r == 2;
        const float f = random.value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    // An empty or reversed range gives its first argument.
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(5, 1), 5);
}
