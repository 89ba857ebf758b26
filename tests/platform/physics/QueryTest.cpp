/*
 * Checks two kinds of overlap question on boxes placed by hand: how deep one collider sits in
 * another at a given pose, and which colliders a sphere touches. The penetration calls receive
 * both poses as arguments, so an object need not stand at the tested place or even be active. The
 * sphere test compares sorted names, which keeps it independent of the order of the results.
 */
#include <algorithm>

#include "PhysicsFixture.h"

using namespace kh;
using namespace kh::test;

namespace {

struct PenetrationCase {
    const char* what;
    Vec3 position;  // of the 1 m box a; b is a 1 m box at the origin
    Vec3 euler;
    bool overlaps;
    float depth;
};

struct Queries : PhysicsFixture {};

TEST_F(Queries, PenetrationTellsTouchingFromOverlapping) {
    Object& a = Box("a", {20, 0, 0}, {1, 1, 1});
    Object& b = Box("b", {0, 0, 0}, {1, 1, 1});
    // Face to face, two 1 m boxes overlap by 1 minus the distance of their centres: 0.9 gives 0.1,
    // while 0.9995 leaves 0.0005, which still counts as touching. Turned by 45 degrees, a reaches
    // 0.7071 along x, so at 1.1 the depth is 0.7071 + 0.5 - 1.1 = 0.1071 and at 1.25 there is a
    // gap.
    const PenetrationCase cases[] = {
        {"faces touching", {1, 0, 0}, {}, false, 0},
        {"apart", {1.2f, 0, 0}, {}, false, 0},
        {"a hair inside", {0.9995f, 0, 0}, {}, false, 0},
        {"overlapping by 0.1", {0.9f, 0, 0}, {}, true, 0.1f},
        {"overlapping from above", {0, 0.7f, 0}, {}, true, 0.3f},
        {"turned onto a corner", {1.1f, 0, 0}, {0, 45, 0}, true, 0.1071f},
        {"turned, clear", {1.25f, 0, 0}, {0, 45, 0}, false, 0},
    };
    for (const PenetrationCase& c : cases) {
        SCOPED_TRACE(c.what);
        Vec3 dir;
        float depth = -1;
        bool hit =
            Physics::ComputePenetration(*a.GetComponent<Collider>(), c.position, Quat::Euler(c.euler),
                                        *b.GetComponent<Collider>(), b.Position(), b.Rotation(), dir, depth);
        EXPECT_EQ(hit, c.overlaps);
        if (!hit) continue;
        EXPECT_NEAR(depth, c.depth, 5e-3f);  // box corners are rounded by a centimetre
        // Moving a by the answer separates them.
        EXPECT_GT(Dot(dir, c.position - b.Position()), 0);
    }
}

TEST_F(Queries, PenetrationWorksForCollidersOutsideTheWorld) {
    Object& held = Box("held", {0, 0, 0}, {1, 1, 1});
    held.SetActive(false);  // not in the world, its shape is built for the test
    Object& wall = Box("wall", {0, 0, 0}, {1, 1, 1});
    Vec3 dir;
    float depth = 0;
    EXPECT_TRUE(Physics::ComputePenetration(*held.GetComponent<Collider>(), {0.5f, 0, 0}, {},
                                            *wall.GetComponent<Collider>(), wall.Position(), wall.Rotation(),
                                            dir, depth));
    EXPECT_NEAR(depth, 0.5f, 2e-3f);
}

TEST_F(Queries, OverlapSphereFindsSolidCollidersTouchingIt) {
    std::vector<std::string> log;
    Box("near", {2, 0, 0}, {1, 1, 1});
    // The near face lies at 3.5 - 0.5 = 3, exactly on the sphere of radius 3, so mere contact
    // counts.
    Box("grazed", {0, 0, 3.5f}, {1, 1, 1});
    Box("far", {5, 0, 0}, {1, 1, 1});
    Box("ghost", {-2, 0, 0}, {1, 1, 1}).SetLayer(kIgnoreRaycastLayer);
    Trigger("zone", {0, 0, 0}, {1, 1, 1}, &log);
    Object& car = Make("car", {0, 0, -2});
    Body(car, 1, true);
    Box("bumper", {0, 0, -2}, {1, 1, 1}, &car);
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> n;
        for (Collider* c : found) n.push_back(c->GetObject().Name());
        std::sort(n.begin(), n.end());
        return n;
    };
    // Without a mask the ignored layer is included. The trigger is left out of both answers
    // although it holds the sphere's centre.
    EXPECT_EQ(names(Physics::OverlapSphere({}, 3)),
              (std::vector<std::string>{"bumper", "ghost", "grazed", "near"}));
    EXPECT_EQ(names(Physics::OverlapSphere({}, 3, kDefaultRaycastLayers)),
              (std::vector<std::string>{"bumper", "grazed", "near"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 10}, 1)), std::vector<std::string>{});
}

}  // namespace
