/*
 * Casts rays at a fixed row of shapes, at triangle meshes and at a height grid, and compares the
 * object, distance, point and normal with values worked out by hand. Several tests change the
 * scene between two rays without running a step, because a query must answer for the scene as it
 * stands at the call. The last test repeats one ray through a chain of changes, so that an answer
 * remembered from an earlier call would be caught.
 */
#include <cmath>
#include <functional>

#include "PhysicsFixture.h"

using namespace kh;
using namespace kh::test;

namespace {

struct RayCase {
    const char* what;
    Vec3 origin;
    Vec3 direction;
    float reach;
    uint32_t mask;
    const char* hits;  // "" for a miss
    // Measured in world units from the origin, whatever the length of direction: the ray along {0,
    // 0, 7} still expects 9.5. Not read for a miss.
    float distance;
};

struct Raycasts : PhysicsFixture {
    std::vector<std::string> log;
    void SetUp() override {
        // The front face is at z = 9.5. On the ray from the origin along +z the ghost (front at
        // 4.5) and the trigger (front at 6) come first, so a hit on the wall proves that both were
        // passed over.
        Box("wall", {0, 0, 10}, {4, 4, 1});
        Box("ghost", {0, 0, 5}, {1, 1, 1}).SetLayer(kIgnoreRaycastLayer);
        Trigger("zone", {0, 0, 7}, {2, 2, 2}, &log);
        Make("ball", {-6, 0, 10}).AddComponent<SphereCollider>().radius = 1;
        auto& pill = Make("pill", {-10, 0, 10}).AddComponent<CapsuleCollider>();
        pill.radius = 0.5f;
        pill.height = 3;
        Object& car = Make("car", {6, 0, 10});
        Body(car, 100, true);
        Box("door", {6, 0, 9.5f}, {1, 1, 1}, &car);
        // The top is at y = -20. The slanted ray has a direction of length sqrt(1.01) = 1.00499,
        // so it meets the top after 20 * 1.00499 = 20.0998.
        Box("field", {0, -20.5f, 0}, {1000, 1, 1000});
    }
};

TEST_F(Raycasts, NearestSolidHitWithinReachOnTheMaskedLayers) {
    // Distances run to the near surface: 10 - 1 = 9 for the ball, 9.5 - 0.5 = 9 for the door, and
    // 5 - 1.5 = 3.5 for the pill, whose height of 3 includes its round caps. A shape that holds
    // the origin is skipped: from z = 5, inside the ghost, the wall is met 4.5 further on.
    const RayCase cases[] = {
        {"through the trigger and the ignored layer",
         {0, 0, 0},
         {0, 0, 1},
         100,
         kDefaultRaycastLayers,
         "wall",
         9.5f},
        {"reach ends short of the wall", {0, 0, 0}, {0, 0, 1}, 9.4f, kDefaultRaycastLayers, "", 0},
        {"every layer sees the ghost", {0, 0, 0}, {0, 0, 1}, 100, kAllLayers, "ghost", 4.5f},
        {"starting inside a shape passes it", {0, 0, 5}, {0, 0, 1}, 100, kAllLayers, "wall", 4.5f},
        {"starting inside the wall sees nothing behind", {0, 0, 10}, {0, 0, 1}, 100, kAllLayers, "", 0},
        {"an unnormalised direction", {0, 0, 0}, {0, 0, 7}, 100, kDefaultRaycastLayers, "wall", 9.5f},
        {"a sphere", {-6, 0, 0}, {0, 0, 1}, 100, kDefaultRaycastLayers, "ball", 9},
        {"a capsule from above", {-10, 5, 10}, {0, -1, 0}, 100, kDefaultRaycastLayers, "pill", 3.5f},
        {"a body's child collider names its own object",
         {6, 0, 0},
         {0, 0, 1},
         100,
         kDefaultRaycastLayers,
         "door",
         9},
        {"pointing away", {0, 0, 0}, {0, 0, -1}, 100, kAllLayers, "", 0},
        {"a very large box, exactly",
         {3, 0, -3},
         {0.1f, -1, 0},
         100,
         kDefaultRaycastLayers,
         "field",
         20.0998f},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        bool any = Physics::Raycast(c.origin, c.direction, hit, c.reach, c.mask);
        // The object is read only after a hit. The ASSERT ends the test on a wrong name, so the
        // checks below measure the intended shape.
        ASSERT_EQ(any ? hit.object->Name() : std::string(), c.hits);
        if (!any) continue;
        EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
        Vec3 expected = c.origin + c.direction.Normalized() * c.distance;
        EXPECT_NEAR(Distance(hit.point, expected), 0, 2e-3f);
        // For the door this is the child that carries the collider, not the car that carries the
        // body.
        EXPECT_EQ(&hit.collider->GetObject(), hit.object);
    }
}

TEST_F(Raycasts, ReportsTheSurfaceNormalAndTheBody) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_TRUE(Physics::Raycast({6, 0, 0}, {0, 0, 1}, hit, 100));
    // The door has no body of its own, so the hit names the one on its parent.
    EXPECT_EQ(hit.rigidbody, world.FindByPath("car")->GetComponent<Rigidbody>());
    ASSERT_TRUE(Physics::Raycast({-6, 0, 8}, {0.3f, 0, 0.95f}, hit, 100));  // off the ball's centre
    // On a sphere the surface normal runs along the radius, so the dot product of the two unit
    // vectors must be 1.
    Vec3 radial = (hit.point - Vec3{-6, 0, 10}).Normalized();
    EXPECT_NEAR(Dot(hit.normal, radial), 1, 1e-3f);
}

TEST_F(Raycasts, SeeTheSceneAsItIsNow) {
    Object& wall = *world.FindByPath("wall");
    wall.SetPosition({0, 0, 20});  // no step in between
    // The front face is now at 19.5, beyond a reach of 15 but within 25.
    EXPECT_EQ(RayName({0, 0, 0}, {0, 0, 1}, 15), "");
    EXPECT_EQ(RayName({0, 0, 0}, {0, 0, 1}, 25), "wall");
    wall.SetActive(false);
    EXPECT_EQ(RayName({0, 0, 0}, {0, 0, 1}), "");
    // Moved while inactive: switching it on must bring it back at the new place, with its face at
    // 12 - 0.5 = 11.5.
    wall.SetPosition({0, 0, 12});
    wall.SetActive(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    EXPECT_NEAR(hit.distance, 11.5f, 1e-3f);
    // A body's child moved under it by code moves its part of the compound.
    Object& door = *world.FindByPath("car/door");
    // The car stays at y = 0, so the door now spans y 2.5 to 3.5 and the ray at y = 0 passes under
    // it.
    door.SetLocalPosition({0, 3, 0});
    EXPECT_EQ(RayName({6, 0, 0}, {0, 0, 1}), "");
    EXPECT_EQ(RayName({6, 3, 0}, {0, 0, 1}), "door");
}

TEST_F(Raycasts, ComeBackEmptyWithoutAPhysicsWorld) {
    // The fixture's own world is alive too and has a wall on this ray and within this sphere, so
    // the empty answers also show that the queries do not fall back to it.
    World bare;
    bare.CreateObject("box").AddComponent<BoxCollider>();
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit, 100));
    EXPECT_TRUE(Physics::OverlapSphere({}, 10).empty());
}

// A unit cube of triangles facing outwards.
std::shared_ptr<TriangleMesh> Cube() {
    auto m = std::make_shared<TriangleMesh>();
    // The bits of i choose the corner: bit 0 is x, bit 1 is y, bit 2 is z. Vertex 5 (binary 101)
    // is {0.5, -0.5, 0.5}.
    for (int i = 0; i < 8; ++i)
        m->vertices.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    // Two triangles per face, in the order -z, +z, -y, +y, -x, +x. The winding decides which side
    // can be hit: for 0, 2, 3 the cross product of the edges from vertex 0 points to -z, out of
    // the cube. Swapping two indices would turn that triangle inwards.
    m->indices = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                  2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
    return m;
}

TEST_F(Raycasts, MeshesAreHitOnTheirFrontFacesAndScaleWithTheirObject) {
    auto cube = Cube();
    // At scale 4 the cube spans z 28 to 32, so the ray from 20 travels 8. The unscaled shed starts
    // at 39.5, which is 9.5 from the second ray's start at 30.
    Object& house = Make("house", {0, 0, 30});
    house.SetLocalScale({4, 4, 4});
    house.AddComponent<MeshCollider>().mesh = cube;
    Object& shed = Make("shed", {0, 0, 40});
    shed.AddComponent<MeshCollider>().mesh = cube;  // shares the triangle data
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 20}, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.object, &house);
    EXPECT_NEAR(hit.distance, 8, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    // From inside, the walls face away: the ray leaves the house and meets the shed.
    ASSERT_TRUE(Physics::Raycast({0, 0, 30}, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.object, &shed);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
}

struct TerrainRays : PhysicsFixture {};

TEST_F(TerrainRays, SampleHeightAgreesWithTheGroundRaysMeet) {
    auto grid = std::make_shared<HeightGrid>();
    // 9 by 7 samples over 16 by 12 make 8 by 6 cells of 2 by 2. The object's position is the low
    // corner of the grid, so the ground covers x -3 to 13 and z 5 to 17.
    grid->samplesX = 9;
    grid->samplesZ = 7;
    grid->size = {16, 12};
    // x runs fastest, so sample (x, z) is stored at z * 9 + x.
    for (int z = 0; z < grid->samplesZ; ++z)
        for (int x = 0; x < grid->samplesX; ++x)
            grid->heights.push_back(std::sin(float(x)) * 2 + float(z * z) * 0.1f);
    Object& ground = Make("ground", {-3, 2, 5});
    ground.SetTag("Terrain");
    auto& terrain = ground.AddComponent<TerrainCollider>();
    terrain.grid = grid;
    // World x and z. The first point is the grid's corner, {9, 11} falls on sample (6, 3), and the
    // others lie inside cells, where both answers depend on how the cell is interpolated.
    const Vec2 points[] = {{-3, 5},        {-2.3f, 6.1f}, {0.7f, 7.9f}, {4.2f, 9.5f},
                           {12.9f, 16.9f}, {9, 11},       {5.5f, 5.25f}};
    for (Vec2 p : points) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({p.x, 50, p.y}, {0, -1, 0}, hit, 100));
        EXPECT_EQ(hit.object, &ground);
        EXPECT_NEAR(terrain.SampleHeight(p.x, p.y), hit.point.y, 2e-3f);
        EXPECT_GT(hit.normal.y, 0);
    }
    // Corner sample and a point off the grid (nearest edge).
    EXPECT_NEAR(terrain.SampleHeight(-3, 5), 2, 1e-5f);
    EXPECT_NEAR(terrain.SampleHeight(-100, 5), 2, 1e-5f);
    // From below, the ground is not there.
    EXPECT_EQ(RayName({0, -20, 8}, {0, 1, 0}), "");
}

// The same look ray cast again and again, as every component that offers the action
// button does, must always answer what the scene holds now.
TEST_F(PhysicsFixture, RepeatedLookRayFollowsEveryChange) {
    Box("far", {0, 1, 15}, {4, 4, 1});
    Object& near = Box("near", {-20, 1, 5}, {1, 1, 1});
    auto& nearBox = *near.GetComponent<BoxCollider>();
    // Set by one change and used by the next. This works because the lambdas capture by reference
    // and run in table order.
    Rigidbody* nearBody = nullptr;
    Object& ball = Make("ball", {-5, 1, 4});
    ball.AddComponent<SphereCollider>().radius = 0.5f;
    Rigidbody& ballBody = Body(ball);
    ballBody.useGravity = false;

    struct Change {
        const char* what;
        std::function<void()> apply;
        const char* hits;
        float distance;
    };
    // Each change builds on the scene left by those before it, so entries cannot be reordered or
    // removed on their own. The expected distance is the centre's z minus half the depth, for
    // example 8 - 0.5 = 7.5.
    const Change changes[] = {
        {"nothing in the way", [] {}, "far", 14.5f},
        {"a box moved into the ray",
         [&] {
             near.SetPosition({0, 1, 5});
         },
         "near", 4.5f},
        {"moved along it",
         [&] {
             near.SetPosition({0, 1, 8});
         },
         "near", 7.5f},
        {"switched off", [&] { nearBox.SetEnabled(false); }, "far", 14.5f},
        {"switched on", [&] { nearBox.SetEnabled(true); }, "near", 7.5f},
        {"made a trigger", [&] { nearBox.SetTrigger(true); }, "far", 14.5f},
        {"solid again", [&] { nearBox.SetTrigger(false); }, "near", 7.5f},
        {"put on the ignored layer", [&] { near.SetLayer(kIgnoreRaycastLayer); }, "far", 14.5f},
        {"back on the default layer", [&] { near.SetLayer(0); }, "near", 7.5f},
        {"its body detects no collisions",
         [&] {
             nearBody = &Body(near, 1, true);
             nearBody->detectCollisions = false;
         },
         "far", 14.5f},
        {"detects them again", [&] { nearBody->detectCollisions = true; }, "near", 7.5f},
        {"deactivated", [&] { near.SetActive(false); }, "far", 14.5f},
        {"a ball set rolling",
         [&] {
             // No step runs here, so the ball is still at x = -5. The next change runs 5 steps of
             // 0.02 s, and 50 * 0.1 = 5 brings it onto the ray.
             ballBody.SetVelocity({50, 0, 0});
         },
         "far", 14.5f},
        {"the ball rolled into the ray", [&] { Steps(5); }, "ball", 3.5f},
        {"the ball destroyed",
         [&] {
             // The references ball and ballBody must not be used by changes added after this one.
             world.Destroy(&ball);
             Steps(1);
         },
         "far", 14.5f},
        {"a new box",
         [&] {
             Box("new", {0, 1, 10}, {1, 1, 1});
         },
         "new", 9.5f},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply();
        // The first ray follows the change and the other two ask about an unchanged scene; all
        // three must give the same answer.
        for (int again = 0; again < 3; ++again) {
            RaycastHit hit;
            bool found = Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 20);
            ASSERT_EQ(found, *c.hits != 0);
            if (!found) continue;
            EXPECT_EQ(hit.object->Name(), c.hits);
            EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
        }
    }
    // A miss leaves the caller's hit as it was, cached or not.
    for (int again = 0; again < 2; ++again) {
        RaycastHit hit;
        // A distance that no hit can have, so a write to it on a miss would show.
        hit.distance = -1;
        EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, -1}, hit, 20));
        EXPECT_EQ(hit.distance, -1);
    }
}

}  // namespace
