/*
 * Samples the noise on two grids and checks its value at whole coordinates, its bounds,
 * repeatability and smoothness.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/util/Noise.h"

namespace kh {
namespace {

TEST(NoiseTest, SmoothDeterministicAndInsideZeroToOne) {
    // Starts below zero so that negative coordinates are tried too.
    for (int x = -3; x <= 300; x += 7) {
        for (int y = -3; y <= 300; y += 11)
            EXPECT_FLOAT_EQ(Noise::Perlin(float(x), float(y)), 0.5f) << x << "," << y;
    }

    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 300; ++i) {
        for (int j = 0; j < 300; ++j) {
            // Uneven steps land between whole coordinates, where the value varies; x runs from -3
            // to about 8.
            float x = i * 0.037f - 3.0f, y = j * 0.041f + 100.0f;
            float n = Noise::Perlin(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            ASSERT_EQ(n, Noise::Perlin(x, y));
            // The camera sway samples it with tiny steps: no jumps.
            ASSERT_LT(std::fabs(Noise::Perlin(x + 0.001f, y) - n), 0.01f) << x << "," << y;
            ASSERT_LT(std::fabs(Noise::Perlin(x, y + 0.001f) - n), 0.01f) << x << "," << y;
            low = std::min(low, n);
            high = std::max(high, n);
        }
    }
    // A constant 0.5 would pass the checks above, so the spread is tested as well.
    EXPECT_LT(low, 0.2f);
    EXPECT_GT(high, 0.8f);
}

}  // namespace
}  // namespace kh
