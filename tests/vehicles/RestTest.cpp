/*
 * Checks that a car stays put while its lock is switched, and that one locked from the start still
 * has its wheels on the ground.
 */
#include <gtest/gtest.h>

#include "CarScene.h"
#include "player/TempStore.h"

using namespace kh;

namespace {

// Every item pickup turns every car kinematic and back: a resting car must not hop.
TEST(CarAtRest, LockingAndUnlockingDoesNotMoveIt) {
    test::TempStore store;
    test::CarWorld car;
    car.BuildCar();
    // Lets the car settle on its wheels first, so that the reference position holds no leftover
    // fall.
    car.Seconds(3);
    Vec3 rest = car.car->Position();
    // Three rounds let a small hop at each switch add up until it exceeds the 0.02 tolerance.
    for (int i = 0; i < 3; ++i) {
        car.door->SetLockDoor(true);
        car.Frames(5);
        car.door->SetLockDoor(false);
        car.Frames(5);
    }
    car.Seconds(2);
    EXPECT_LT((car.car->Position() - rest).Length(), 0.02f);
    EXPECT_LT(car.carBody->Velocity().Length(), 0.05f);
}

TEST(CarAtRest, ACarLockedFromTheStartStandsOnItsWheels) {
    test::TempStore store;
    test::CarWorld car;
    car.lockedAtStart = true;
    car.BuildCar();
    // Without a kinematic body the wheel check would describe an ordinary car that had simply
    // dropped to the ground.
    ASSERT_TRUE(car.carBody->IsKinematic());
    for (const auto& wheel : car.wheels) EXPECT_TRUE(wheel->IsGrounded());
}

}  // namespace
