#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/Math.h"

using namespace kh;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace

TEST(FromToRotation, TurnsFromIntoToByTheAngleBetweenThem) {
    struct Case {
        Vec3 from, to;
        float degrees;
    };
    const Case cases[] = {
        {{0, 1, 0}, {0, 1, 0}, 0},    {{0, 1, 0}, {1, 0, 0}, 90},     {{0, 2, 0}, {0.3f, 1, -0.2f}, -1},
        {{1, 0, 0}, {0, 0, -3}, 90},  {{0, 1, 0}, {0, -1, 0}, 180},   {{1, 0, 0}, {-1, 0, 0}, 180},
        {{0, 0, 1}, {0, 0, -1}, 180}, {{1, 1, 1}, {-1, -1, -1}, 180},
    };
    for (const Case& c : cases) {
        Quat q = Quat::FromToRotation(c.from, c.to);
        ExpectNear(q * c.from.Normalized(), c.to.Normalized());
        EXPECT_NEAR(std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w), 1, 1e-5f);
        if (c.degrees >= 0) {  // -1: only where it lands is checked
            EXPECT_NEAR(AngleBetween(q, Quat::Identity()), c.degrees, 0.01f);
        }
    }
}

TEST(FromToRotation, TheShortestWayLeavesTheCommonPerpendicularAlone) {
    // Up to a slope leaning towards +x turns about z only: a direction along z stays put.
    Quat q = Quat::FromToRotation({0, 1, 0}, Vec3{0.4f, 1, 0}.Normalized());
    ExpectNear(q * Vec3{0, 0, 1}, {0, 0, 1});
    // Half a circle turns about an axis square to the directions, so that axis stays.
    Quat half = Quat::FromToRotation({0, 1, 0}, {0, -1, 0});
    Vec3 axis{half.x, half.y, half.z};
    EXPECT_NEAR(Dot(axis, {0, 1, 0}), 0, 1e-6f);
    ExpectNear(half * axis, axis);
}

TEST(FromToRotation, AZeroVectorGivesIdentity) {
    EXPECT_EQ(Quat::FromToRotation({0, 0, 0}, {0, 1, 0}), Quat::Identity());
    EXPECT_EQ(Quat::FromToRotation({0, 1, 0}, {0, 0, 0}), Quat::Identity());
    EXPECT_EQ(Quat::FromToRotation({}, {}), Quat::Identity());
}
