/*
 * Checks that a seed replays its sequence and that draws keep to their bounds. The generator's
 * state is shared, so each test seeds it before drawing.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "platform/util/Random.h"

namespace kh {
namespace {

// Mixes the three kinds of draw, so a replay must match across all of them in order.
std::vector<float> Draws() {
    std::vector<float> out;
    for (int i = 0; i < 10; ++i) {
        out.push_back(float(Random::Range(0, 1000)));
        out.push_back(Random::Range(4.0f, 10.0f));
        out.push_back(Random::Value());
    }
    return out;
}

TEST(RandomTest, SeedReplaysTheSameSequence) {
    Random::Seed(42);
    std::vector<float> first = Draws();
    Random::Seed(42);
    EXPECT_EQ(Draws(), first);
    Random::Seed(43);
    EXPECT_NE(Draws(), first);
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The integer range leaves out its upper bound; the float range below may reach it.
        int v = Random::Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        seen.insert(v);

        float f = Random::Range(-2.5f, 4.0f);
        ASSERT_GE(f, -2.5f);
        ASSERT_LE(f, 4.0f);
        float u = Random::Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        // This width is 4294967295, too large for an int.
        int wide = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));

    // Empty ranges give their lower end.
    EXPECT_EQ(Random::Range(5, 5), 5);
    // Reversed bounds count as empty, so the first argument comes back.
    EXPECT_EQ(Random::Range(9, 2), 9);
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}

}  // namespace
}  // namespace kh
