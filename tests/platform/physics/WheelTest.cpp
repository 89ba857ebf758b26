/*
 * Builds a four-wheeled car on suspension and checks by simulation that it speeds up, brakes,
 * turns, parks on a slope and reports matching wheel poses. MakeCar needs ground under it, and
 * most tests then run steps so that the springs settle before measuring. Drive sets torques and
 * steering that stay in force over the following steps. Limits are wide bands rather than exact
 * values.
 */
#include <cmath>

#include "PhysicsFixture.h"

using namespace kh;
using namespace kh::test;

namespace {

// From metres per second to km/h.
constexpr float kKmh = 3.6f;

struct Cars : PhysicsFixture {
    Object* car = nullptr;
    Rigidbody* body = nullptr;
    WheelCollider* wheels[4] = {};  // front left, front right, rear left, rear right

    // A 1,500 kg car standing on its wheels, facing +z, its centre of mass low.
    void MakeCar(Vec3 at, Quat rotation = {}) {
        car = &Make("car", at);
        car->SetRotation(rotation);
        body = &Body(*car, 1500);
        auto& hull = car->AddComponent<BoxCollider>();
        hull.size = {1.8f, 0.6f, 4.2f};
        hull.center = {0, 0.2f, 0};
        body->SetCenterOfMass({0, -0.2f, 0});
        const Vec3 corners[4] = {
            {-0.85f, -0.1f, 1.35f}, {0.85f, -0.1f, 1.35f}, {-0.85f, -0.1f, -1.35f}, {0.85f, -0.1f, -1.35f}};
        // The index order matters: Drive steers wheels 0 and 1 and powers 2 and 3.
        for (int i = 0; i < 4; ++i) {
            Object& w = world.CreateObject("wheel" + std::to_string(i), car);
            w.SetLocalPosition(corners[i]);
            wheels[i] = &w.AddComponent<WheelCollider>();
        }
    }
    void Drive(float motor, float brake, float steer) {
        for (int i = 0; i < 4; ++i) {
            wheels[i]->motorTorque = i >= 2 ? motor : 0;  // rear-wheel drive
            wheels[i]->brakeTorque = brake;
            if (i < 2) wheels[i]->SetSteerAngle(steer);
        }
    }
    float Kmh() const { return body->Velocity().Length() * kKmh; }
};

TEST_F(Cars, AccelerateBrakeAndHoldStill) {
    Floor(500);
    MakeCar({0, 0.7f, 0});
    Steps(50);  // settles on its springs
    for (WheelCollider* w : wheels) EXPECT_TRUE(w->IsGrounded());
    Drive(1500, 0, 0);
    int steps = 0;
    // The cap of 500 steps, 10 s, ends the loop for a car that does not reach the speed; the time
    // check below then fails.
    while (Kmh() < 50 && steps < 500) {
        Steps(1);
        ++steps;
    }
    EXPECT_LT(steps * 0.02f, 5.0f) << "0 to 50 km/h";
    EXPECT_GT(steps * 0.02f, 1.5f);
    EXPECT_GT(car->Position().z, 10);
    EXPECT_NEAR(car->Position().x, 0, 0.2f);
    Drive(0, 3000, 0);
    steps = 0;
    float from = car->Position().z;
    while (Kmh() > 0.5f && steps < 500) {
        Steps(1);
        ++steps;
    }
    EXPECT_LT(steps * 0.02f, 3.0f) << "50 km/h to a stop";
    // 50 km/h is 13.9 m/s, so stopping within 25 m takes a mean of about 3.9 m/s².
    EXPECT_LT(car->Position().z - from, 25);
    Steps(100);
    EXPECT_LT(Kmh(), 0.1f);
    EXPECT_GT(car->Up().y, 0.99f);
}

TEST_F(Cars, TurnRightAtFullLockWithoutRollingOver) {
    Floor(500);
    MakeCar({0, 0.7f, 0});
    Steps(50);
    Drive(1500, 0, 0);
    while (Kmh() < 30) Steps(1);
    float lowestUp = 1;
    for (int i = 0; i < 150; ++i) {
        // Cuts the motor above 30 km/h, so the speed stays near that value through the 3 s turn.
        Drive(Kmh() < 30 ? 1500.0f : 0.0f, 0, 30);
        Steps(1);
        // Keeps the worst tilt of the whole turn, since a car could tip and come back before the
        // end. 0.9 is a lean of about 26 degrees.
        lowestUp = std::min(lowestUp, car->Up().y);
    }
    EXPECT_GT(lowestUp, 0.9f);
    // Turned well past a quarter circle to the right (from +z towards +x and round).
    Vec3 f = car->Forward();
    EXPECT_TRUE(f.x > 0.5f || f.z < 0) << f.x << ", " << f.z;
    EXPECT_GT(car->Position().x, 2);
}

TEST_F(Cars, ParkOnASlopeUnderFullBrake) {
    Box("hill", {0, -0.5f, 0}, {100, 1, 100}).SetRotation(Quat::Euler(-12, 0, 0));  // rises towards +z
    float rise = std::tan(12 * kDeg2Rad);
    MakeCar({0, 0.8f, 0}, Quat::Euler(-12, 0, 0));
    Drive(0, 3000, 0);
    Steps(100);
    Vec3 parked = car->Position();
    // 0.65 is the expected ride height above the slope's line. Parked at z = -0.5, the car should
    // be near 0.65 - 0.5 * 0.2126 = 0.54.
    EXPECT_NEAR(parked.y, 0.65f + parked.z * rise, 0.2f);
    // 5 more seconds, in which the car may creep less than 5 cm.
    Steps(250);
    EXPECT_LT(Distance(car->Position(), parked), 0.05f);
}

TEST_F(Cars, WheelPosesFollowSuspensionAndSteering) {
    Floor(500);
    MakeCar({0, 0.7f, 0});
    // A trigger around the whole car and the car's own hull are not ground to the wheels.
    std::vector<std::string> log;
    Object& guide = Box("guide", {0, 0.5f, 0}, {4, 3, 6}, car);
    guide.GetComponent<BoxCollider>()->SetTrigger(true);
    Steps(60);
    Drive(0, 0, 20);
    Steps(1);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Vec3 p;
        Quat q;
        wheels[i]->GetWorldPose(p, q);
        // The wheel object stays at its mount on the car, while the pose gives the sprung wheel
        // below it.
        Vec3 top = wheels[i]->GetObject().Position();
        EXPECT_NEAR(p.y, 0.35f, 0.03f);  // the wheel stands on the floor
        EXPECT_GT(top.y - p.y, 0.05f);   // sprung under the load
        EXPECT_LT(top.y - p.y, 0.3f);
        EXPECT_NEAR(p.x, top.x, 0.01f);
        // The yaw of the wheel's right axis. Turned 20 degrees to the right, that axis is {0.94,
        // 0, -0.34}, and negating z makes the angle +20.
        float axleTurn = std::atan2(-(q * Vec3::Right()).z, (q * Vec3::Right()).x) * kRad2Deg;
        EXPECT_NEAR(axleTurn, i < 2 ? 20 : 0, 0.5f);
    }
}

}  // namespace
