#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/PathFollower.h"
#include "platform/core/World.h"

using namespace kh;

namespace {

constexpr float kFrame = 0.25f;

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

struct PathFixture : ::testing::Test {
    World world;
    PathFollower* walker = nullptr;

    void Build(std::vector<Vec3> points, bool closed, float speed) {
        world.BuildScene("test", [&](World& w) {
            walker = &w.CreateObject("Walker").AddComponent<PathFollower>();
            walker->points = std::move(points);
            walker->closed = closed;
            walker->speed = speed;
        });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }
    Vec3 Position() const { return walker->GetObject().Position(); }
};

TEST_F(PathFixture, SwitchedOffItStaysPutAndGoesOnFromThereWhenSwitchedOn) {
    // A straight path: distances read directly as x.
    Build({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {20, 0, 0}}, false, 2);
    Frames(1);  // starts: placed at the start, first move comes with the first update
    ExpectNear(Position(), {0.5f, 0, 0});
    Frames(3);
    ExpectNear(Position(), {2, 0, 0});
    EXPECT_NEAR(walker->GetObject().Forward().x, 1, 1e-4);

    walker->follow = false;
    Frames(8);
    ExpectNear(Position(), {2, 0, 0});
    walker->follow = true;
    Frames(2);
    ExpectNear(Position(), {3, 0, 0});

    // Disabling the component pauses it the same way.
    walker->SetEnabled(false);
    Frames(4);
    walker->SetEnabled(true);
    Frames(2);
    ExpectNear(Position(), {4, 0, 0});
    EXPECT_FLOAT_EQ(walker->Distance(), 4);

    // An open path ends at its last point and stays there.
    Frames(40);
    ExpectNear(Position(), {20, 0, 0});
    EXPECT_TRUE(walker->ReachedEnd());
}

TEST_F(PathFixture, AClosedPathLoopsAtAnEvenSpeedThroughItsPoints) {
    std::vector<Vec3> square = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    Build(square, true, 3);
    Frames(1);
    // The curve passes through every point, and its measured length is its true one.
    const CatmullRomSpline& spline = walker->Spline();
    float fine = 0;
    for (int i = 0; i < 4; ++i) {
        ExpectNear(spline.Evaluate(i, 0), square[size_t(i)]);
        for (int k = 0; k < 1000; ++k) fine += Distance(spline.Evaluate(i, k / 1000.0f), spline.Evaluate(i, (k + 1) / 1000.0f));
    }
    float length = walker->Length();
    EXPECT_NEAR(length, fine, fine * 0.002f);

    // Even speed: each frame covers speed * frame time along the curve, corners included.
    Vec3 last = Position();
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        Vec3 now = Position();
        EXPECT_NEAR(Distance(last, now), 3 * kFrame, 0.02f) << "frame " << i;
        last = now;
    }
    EXPECT_FALSE(walker->ReachedEnd());
    EXPECT_NEAR(walker->Distance(), std::fmod(61 * 3 * kFrame, length), 1e-3);

    // Faces the way it goes, upright.
    Vec3 ahead = spline.DirectionAtDistance(walker->Distance());
    EXPECT_NEAR(Dot(walker->GetObject().Forward(), Vec3{ahead.x, 0, ahead.z}.Normalized()), 1, 1e-4);
    EXPECT_NEAR(walker->GetObject().Up().y, 1, 1e-5);
}

TEST(CatmullRomSpline, DegenerateInputsStayFinite) {
    EXPECT_EQ(CatmullRomSpline({}, true).PointAtDistance(3), Vec3{});
    EXPECT_EQ(CatmullRomSpline({{1, 2, 3}}, false).PointAtDistance(3), (Vec3{1, 2, 3}));
    CatmullRomSpline two({{0, 0, 0}, {4, 0, 0}}, false);
    EXPECT_NEAR(two.Length(), 4, 1e-4);
    EXPECT_NEAR(two.PointAtDistance(-1).x, 0, 1e-5);
    EXPECT_NEAR(two.PointAtDistance(1).x, 1, 1e-3);
    EXPECT_NEAR(two.PointAtDistance(99).x, 4, 1e-5);
    CatmullRomSpline same({{1, 1, 1}, {1, 1, 1}}, true);
    EXPECT_EQ(same.Length(), 0);
    EXPECT_EQ(same.DirectionAtDistance(0), Vec3{});
}

}  // namespace
