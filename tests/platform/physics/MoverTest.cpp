/*
 * Moves a CharacterController through small scenes and checks where it stops, what it climbs and
 * when it counts as grounded. Each Move takes a displacement and resolves it against the colliders
 * at once, so most tests call it in a loop without stepping the world. Walk adds a slight downward
 * press to each move, which keeps contact with the ground, and expected positions come from speed
 * times 0.02 s times the number of steps.
 */
#include <cmath>

#include "PhysicsFixture.h"

using namespace kh;
using namespace kh::test;

namespace {

struct Mover : PhysicsFixture {
    Object* player = nullptr;
    CharacterController* mover = nullptr;
    void SetUp() override {
        player = &Make("player", {0, 0.02f, 0});
        player->SetTag("Player");
        mover = &player->AddComponent<CharacterController>();
        mover->center = {0, 1, 0};
        mover->radius = 0.4f;  // 2 m tall: the capsule's foot is at the object's origin
    }
    // Walks `steps` fixed steps at `velocity` (m/s) with a small downward press, as the
    // walker does on the ground.
    void Walk(Vec3 velocity, int steps) {
        // Turns m/s into metres for one step: at 5 m/s each call asks for 0.1 m forward and 0.02 m
        // down.
        for (int i = 0; i < steps; ++i) mover->Move((velocity + Vec3{0, -1, 0}) * 0.02f);
    }
    // A ramp rising along +x with its foot at x = 0, y = 0.
    void Ramp(float degrees, float length) {
        float a = degrees * kDeg2Rad;
        // The box turns about its centre, so the centre is placed to bring the top face through
        // the origin: half the length up the slope, then half the 1 m thickness back along the
        // normal. For 30 degrees and 12 m that is about (5.45, 2.57).
        Object& ramp = Box("ramp",
                           {std::cos(a) * length * 0.5f + std::sin(a) * 0.5f,
                            std::sin(a) * length * 0.5f - std::cos(a) * 0.5f, 0},
                           {length, 1, 4});
        ramp.SetRotation(Quat::Euler(0, 0, degrees));
    }
};

TEST_F(Mover, WalksAndStaysOnTheGround) {
    Floor();
    Walk({5, 0, 0}, 50);
    EXPECT_NEAR(player->Position().x, 5, 0.01f);
    EXPECT_NEAR(player->Position().y, 0, 0.02f);
    EXPECT_TRUE(mover->IsGrounded());
}

TEST_F(Mover, SlidesAlongAWall) {
    Floor();
    Box("wall", {3, 1, 0}, {1, 2, 20});
    Walk({3, 0, 3}, 50);
    // The wall's near face is at 2.5 and the capsule's radius keeps the centre 0.4 short of it.
    // Free of the wall, z would reach 3, so the check below demands most of that motion.
    EXPECT_NEAR(player->Position().x, 2.5f - 0.4f, 0.02f);
    EXPECT_GT(player->Position().z, 2.5f);
    EXPECT_TRUE(mover->IsGrounded());
}

TEST_F(Mover, StepsUpKerbsButNotWalls) {
    struct Case {
        float height;
        bool climbs;
    };
    // The cases bracket the step limit: 0.3 m must be climbed and 0.45 m must not.
    for (Case c : {Case{0.15f, true}, Case{0.3f, true}, Case{0.45f, false}, Case{1.0f, false}}) {
        SCOPED_TRACE(c.height);
        World w;
        w.AddSystem<PhysicsWorld>();
        Object& floor = w.CreateObject("floor");
        floor.SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().size = {100, 1, 100};
        Object& kerb = w.CreateObject("kerb");
        kerb.SetPosition({3, c.height * 0.5f, 0});
        kerb.AddComponent<BoxCollider>().size = {2, c.height, 10};
        Object& body = w.CreateObject("player");
        auto& m = body.AddComponent<CharacterController>();
        m.center = {0, 1, 0};
        m.radius = 0.4f;
        // Asks for 3.6 m in all, past the kerb's face at x = 2 but short of its far edge at 4, so
        // a climber ends on top.
        for (int i = 0; i < 60; ++i) m.Move(Vec3{3, -1, 0} * 0.02f);
        if (c.climbs) {
            EXPECT_NEAR(body.Position().y, c.height, 0.02f);
            EXPECT_GT(body.Position().x, 2.5f);
        } else {
            EXPECT_NEAR(body.Position().x, 2 - 0.4f, 0.02f);
            EXPECT_NEAR(body.Position().y, 0, 0.02f);
        }
        EXPECT_TRUE(m.IsGrounded());
    }
}

TEST_F(Mover, WalksWalkableSlopesAndKeepsToThemGoingDown) {
    Floor();
    Ramp(30, 12);
    Walk({4, 0, 0}, 50);  // up to x = 4
    // The tolerance covers the round foot: on a 30 degree slope it touches beside its lowest
    // point, which lifts the origin by 0.4 * (1 / cos 30 - 1), about 0.06.
    EXPECT_NEAR(player->Position().y, std::tan(30 * kDeg2Rad) * player->Position().x, 0.1f);
    EXPECT_TRUE(mover->IsGrounded());
    // Each step goes 0.08 m back, over which the ramp drops about 0.046 m, more than the 0.02 m
    // press. The mover must follow the slope down by itself to stay grounded, and this is checked
    // at every step.
    for (int i = 0; i < 40; ++i) {
        Walk({-4, 0, 0}, 1);
        ASSERT_TRUE(mover->IsGrounded()) << "step " << i;
    }
}

TEST_F(Mover, CannotClimbASteepSlope) {
    Floor();
    Ramp(60, 6);
    // On open ground this would reach x = 4; the 60 degree ramp has to hold the player near its
    // foot.
    Walk({4, 0, 0}, 50);
    EXPECT_LT(player->Position().y, 0.35f);
    EXPECT_LT(player->Position().x, 0.6f);
}

TEST_F(Mover, FallsOffAnEdge) {
    Box("ledge", {0, -0.5f, 0}, {4, 1, 4});
    // The ledge ends at x = 2, and a 3 m walk carries the whole 0.4 m capsule beyond it.
    Walk({3, 0, 0}, 50);  // past x = 2 + radius
    EXPECT_FALSE(mover->IsGrounded());
    float fall = 0;
    for (int i = 0; i < 20 && player->Position().y > -3; ++i) {
        // The test supplies gravity itself, because Move applies just what it is given. Speed
        // grows by 0.2 m/s a step, so 20 steps fall 0.84 m.
        fall -= 10 * 0.02f;
        mover->Move({0, fall * 0.02f, 0});
    }
    EXPECT_LT(player->Position().y, -0.3f);
}

TEST_F(Mover, SwitchedOffItLeavesAPoseSetFromOutsideAlone) {
    Floor();
    Box("wall", {0, 1, 3}, {10, 2, 1});
    mover->SetEnabled(false);
    player->SetPosition({0, 0.5f, 3});  // into the wall
    // A disabled mover must ignore this completely: it neither moves nor pushes the player out of
    // the wall.
    mover->Move({1, 0, 0});
    EXPECT_EQ(player->Position(), (Vec3{0, 0.5f, 3}));
    EXPECT_FALSE(mover->IsGrounded());
    EXPECT_EQ(RayName({0, 1, -5}, {0, 0, 1}, 100, kAllLayers), "wall");  // the capsule is gone
    // Re-parented, hidden, moved and shown: it starts from the transform.
    Object& seat = Make("seat", {20, 2, 0});
    player->SetParent(&seat);
    player->SetActive(false);
    // Set while the player is hidden and under the seat. The walk must start from here, not from
    // the pose the mover had when it was switched off.
    player->SetPosition({10, 0.02f, 0});
    player->SetParent(nullptr);
    player->SetActive(true);
    mover->SetEnabled(true);
    Walk({0, 0, 2}, 10);
    EXPECT_NEAR(player->Position().x, 10, 1e-3f);
    EXPECT_NEAR(player->Position().z, 0.4f, 0.01f);
    EXPECT_TRUE(mover->IsGrounded());
}

TEST_F(Mover, IgnoresItsOwnTreeAndTriggers) {
    Floor();
    std::vector<std::string> log;
    // Lies across the path from x = 2.5 to 3.5, so reaching x = 5 shows that a trigger does not
    // block.
    Trigger("zone", {3, 1, 0}, {1, 2, 4}, &log);
    Object& camera = Make("camera", {0, 1.6f, 0}, player);
    // A grandchild of the player whose box overlaps the capsule. If sweeps counted it, the player
    // would be stuck from the first move.
    Object& carried = Box("carried", {0, 1.2f, 0.3f}, {0.6f, 0.6f, 0.6f}, &camera);  // inside the capsule
    Body(carried, 1, true);
    Walk({5, 0, 0}, 50);
    EXPECT_NEAR(player->Position().x, 5, 0.01f);
    EXPECT_NEAR(carried.Position().x, 5, 0.01f);
}

TEST_F(Mover, GetsOutOfWhatItWasPutInto) {
    Floor();
    player->SetPosition({0, -0.3f, 0});  // sunk into the floor
    // Zero velocity still presses down 0.02 m a step, so the rise of 0.3 m must come from the
    // mover freeing itself from the overlap.
    Walk({}, 3);
    EXPECT_NEAR(player->Position().y, 0, 0.02f);
    EXPECT_TRUE(mover->IsGrounded());
}

}  // namespace
