#include <gtest/gtest.h>

#include "platform/base/Math.h"

using namespace kh;

namespace {

// A turn of 90° in steps of 25° must take 25, 50, 75 and then land on the target
// itself (not a float's breadth beside it), and a further step must leave it there.
TEST(RotateTowards, TurnsByAtMostTheStepAndLandsExactly) {
    const Quat from = Quat::Euler(0, 10, 0);
    const Quat to = Quat::Euler(0, 100, 0);
    Quat q = from;
    for (float expected : {25.0f, 50.0f, 75.0f}) {
        q = Quat::RotateTowards(q, to, 25);
        EXPECT_NEAR(AngleBetween(from, q), expected, 1e-3f);
        EXPECT_NEAR(AngleBetween(q, to), 90 - expected, 1e-3f);
    }
    q = Quat::RotateTowards(q, to, 25);
    EXPECT_EQ(q, to);
    EXPECT_EQ(Quat::RotateTowards(q, to, 25), to);
}

TEST(RotateTowards, EdgeSteps) {
    const Quat from = Quat::Euler(0, 0, 0);
    const Quat to = Quat::Euler(0, 170, 0);
    EXPECT_EQ(Quat::RotateTowards(from, to, 0), from);   // no step, no turn
    EXPECT_EQ(Quat::RotateTowards(from, to, -5), from);  // a negative step never turns away
    EXPECT_EQ(Quat::RotateTowards(from, to, 170), to);   // the whole way in one step
    EXPECT_EQ(Quat::RotateTowards(from, to, 1000), to);
    // The same rotation written with the opposite sign is already there.
    const Quat flipped{-to.x, -to.y, -to.z, -to.w};
    EXPECT_EQ(Quat::RotateTowards(to, flipped, 1), flipped);
    // The short way round: 350° reached from 10° by turning 20° backwards.
    Quat back = Quat::RotateTowards(Quat::Euler(0, 10, 0), Quat::Euler(0, 350, 0), 10);
    EXPECT_NEAR(AngleBetween(back, Quat::Identity()), 0, 1e-3f);
}

}  // namespace
