#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/Gradient.h"

using namespace kh;

namespace {

void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

TEST(Gradient, BlendsBetweenKeysAndHoldsBeyondTheEnds) {
    // Given out of order on purpose: the keys are sorted.
    Gradient g({{Color(0, 0, 1), 0.8f}, {Color(1, 0, 0), 0.2f}, {Color(0, 1, 0), 0.5f}});
    struct Case {
        float t;
        Color expected;
    } cases[] = {
        {-1, Color(1, 0, 0)},      {0, Color(1, 0, 0)},      {0.2f, Color(1, 0, 0)},
        {0.35f, Color(0.5f, 0.5f, 0)}, {0.5f, Color(0, 1, 0)}, {0.65f, Color(0, 0.5f, 0.5f)},
        {0.8f, Color(0, 0, 1)},    {1, Color(0, 0, 1)},      {2, Color(0, 0, 1)},
        {std::nanf(""), Color(1, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        ExpectColor(g.Evaluate(c.t), c.expected);
    }
}

TEST(Gradient, EmptyReadsWhiteAndTwoKeysAtOneTimeStepCleanly) {
    ExpectColor(Gradient().Evaluate(0.4f), Color::White());
    // Two keys at the same time make a hard step: before it the first colour, from it the second.
    Gradient step({{Color::Black(), 0}, {Color::Black(), 0.5f}, {Color::White(), 0.5f}, {Color::White(), 1}});
    ExpectColor(step.Evaluate(0.49f), Color::Black());
    ExpectColor(step.Evaluate(0.5f), Color::White());
}

}  // namespace
