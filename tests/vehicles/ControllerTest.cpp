/*
 * Tests the two car controllers by setting pedals and speed directly and reading back wheel
 * torques, steering, engine sounds, the speed label and the camera. Each test builds a car with
 * one controller and seats a driver, then usually calls Hold for the pedals and Step for a single
 * fixed update. Tests of the driver leaving empty the seat and step again. Where touch input or
 * the whole update loop matters, the car's world runs real frames instead.
 */
#include <gtest/gtest.h>

#include "CarScene.h"
#include "player/TempStore.h"

using namespace kh;

namespace {

// Tests fill this by position, so the order of the fields matters: {true, true} is forward with
// reverse, {false, false, true, true} is left with right.
struct Pedals {
    bool forward = false, reverse = false, left = false, right = false, brake = false;
};

// A template, because the two controllers are separate types that share only the names of their
// pedal fields.
template <class C>
void Hold(C& c, const Pedals& p) {
    c.forwardPressed = p.forward, c.reversePressed = p.reverse, c.leftPressed = p.left, c.rightPressed = p.right;
    c.brakePressed = p.brake;
}

// The car floats without gravity, so the velocity set here is what the controller reads.
struct Driving : ::testing::Test {
    // Declared before the car, so it is set up first and outlives the car's world.
    test::TempStore store;
    test::CarWorld car;

    // Converts km/h to m/s, so 36 becomes 10, and runs one fixed update by hand. The controller
    // that was not built is null and is skipped.
    void Step(Vec3 velocityKmh) {
        car.carBody->SetVelocity(velocityKmh * (1 / 3.6f));
        if (car.fuller) car.fuller->FixedUpdate();
        if (car.simple) car.simple->FixedUpdate();
    }
    // Wheels 0 and 1 are the front pair, 2 and 3 the rear pair.
    float Motor(size_t i) const { return car.wheels[i]->motorTorque; }
    float Brake(size_t i) const { return car.wheels[i]->brakeTorque; }
};

struct FullerCase {
    const char* what;
    Pedals pedals;
    float speedKmh;
    CarController2::DriveType drive;
    float front, rear;  // motor torque on the front and on the rear wheels
    float pitch;        // of the sound that plays; 7 = left as it was
    const char* text;
};

TEST_F(Driving, TheFullerControllerFollowsItsPedalsOnlyWithADriver) {
    // While the forward pedal is held the pitch is speed / 200 * 2 + 1: 10 km/h gives 1.1 and 210
    // km/h gives 3.1. The label rounds to the nearest whole number, so 12.7 shows as 13.
    const FullerCase cases[] = {
        {"forward wins over reverse", {true, true}, 10, CarController2::DriveType::RearWheelDrive, 0, 1500,
         (10.0f / 200 * 2 + 1), "10 км/ч"},
        {"above the limit the motor is cut, the pitch still rises", {true}, 210,
         CarController2::DriveType::RearWheelDrive, 0, 0, 3.1f, "210 км/ч"},
        {"reversing above its limit keeps the pitch", {false, true}, 60, CarController2::DriveType::RearWheelDrive,
         0, 0, 7, "60 км/ч"},
        {"all-wheel drive", {true}, 12.7f, CarController2::DriveType::AllWheelDrive, 1500, 1500,
         (12.7f / 200 * 2 + 1), "13 км/ч"},
        {"front-wheel drive reversing", {false, true}, 0, CarController2::DriveType::FrontWheelDrive, -1500, 0, 1,
         "0 км/ч"},
    };
    car.BuildCar(test::Controller::Fuller, false);
    car.SeatDriver();
    for (const FullerCase& c : cases) {
        SCOPED_TRACE(c.what);
        car.fuller->driveType = c.drive;
        // A value the formula does not give in these cases, so a pitch still at 7 proves that the
        // controller did not write it.
        car.forwardSound->pitch = car.reverseSound->pitch = 7;
        Hold(*car.fuller, c.pedals);
        Step({0, 0, c.speedKmh});
        EXPECT_FLOAT_EQ(Motor(0), c.front);
        EXPECT_FLOAT_EQ(Motor(1), c.front);
        EXPECT_FLOAT_EQ(Motor(2), c.rear);
        EXPECT_FLOAT_EQ(Motor(3), c.rear);
        // With both pedals down the forward sound is the one to check, since forward wins.
        AudioSource& playing = c.pedals.forward ? *car.forwardSound : *car.reverseSound;
        EXPECT_NEAR(playing.pitch, c.pitch, 1e-3f);
        EXPECT_EQ(car.speed->text, c.text);
        EXPECT_FLOAT_EQ(Brake(0), 0);
    }
}

TEST_F(Driving, AParkedFullerCarHoldsOnItsBrakesWithoutTorqueAndForgetsItsPedals) {
    car.BuildCar(test::Controller::Fuller, false);
    car.SeatDriver();
    Hold(*car.fuller, {true});
    Step({});
    // Makes sure that the motor was pulling, so that the zeros below come from the driver leaving.
    ASSERT_FLOAT_EQ(Motor(2), 1500);
    // Taking the driver out from under the seat is what leaves the car parked; the pedal flag is
    // still set at this point.
    car.seat->GetChild(0)->SetParent(nullptr);
    Step({});
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(Motor(i), 0);
        EXPECT_FLOAT_EQ(Brake(i), 3000);
    }
    EXPECT_FALSE(car.fuller->forwardPressed);
    EXPECT_FALSE(car.fuller->isForwardSoundPlaying);
    EXPECT_FALSE(car.fuller->isEngineRunningSoundPlaying);
}

TEST_F(Driving, FullerSteeringEasesInLeftWinsAndTheCameraFollowsTheChosenView) {
    car.BuildCar(test::Controller::Fuller, false);
    car.SeatDriver();
    Hold(*car.fuller, {false, false, false, true});
    Step({});
    EXPECT_NEAR(car.wheels[0]->SteerAngle(), 3, 1e-4f);  // 30 x (5 x 0.02)
    Hold(*car.fuller, {false, false, true, true});
    Step({});
    // The angle moves a tenth of the way to its target at each step: from 3 towards -30 is a
    // change of -3.3, which gives -0.3. Starting from 3 shows that the steering eases on from
    // where it was.
    EXPECT_NEAR(car.wheels[1]->SteerAngle(), 3 + (-30 - 3) * 0.1f, 1e-4f);

    Hold(*car.fuller, {true});
    Step({});
    EXPECT_NEAR((car.carCamera->LocalPosition() - test::kViewOne).Length(), 0, 1e-4f);
    car.cameraButton->onClick.Invoke();  // on foot: ignored
    ASSERT_TRUE(CameraPosition::IsPositionOne());
}

TEST_F(Driving, TheSimpleControllerPrefersReverseBelowItsLimitAndIgnoresAPedalAtTheLimit) {
    car.BuildCar(test::Controller::Simple, false);
    car.SeatDriver();
    CarController& c = *car.simple;
    c.motorForce = 500;
    Hold(c, {true, true});
    Step({0, 0, 12.7f});
    // At 12.7 km/h both directions are below their limits, and reverse wins, the opposite of the
    // fuller controller.
    EXPECT_FLOAT_EQ(Motor(0), -500);
    // This label cuts the fraction off, while the fuller controller shows 13 for the same speed.
    EXPECT_EQ(car.speed->text, "12 км/ч");
    Step({0, 0, 40});  // reverse is past its 30, forward still below 120
    EXPECT_FLOAT_EQ(Motor(1), 500);

    Hold(c, {true});
    // A place the camera would not be put by itself, so finding it there afterwards shows that the
    // step left the camera alone.
    car.carCamera->SetLocalPosition({9, 9, 9});
    bool soundBefore = c.isForwardSoundPlaying;
    // Exactly at the limit the pedal no longer counts: there is no torque, and neither the camera
    // nor the sound flag changes.
    Step({0, 0, 120});
    EXPECT_FLOAT_EQ(Motor(0), 0);
    EXPECT_EQ(car.carCamera->LocalPosition(), (Vec3{9, 9, 9}));
    EXPECT_EQ(c.isForwardSoundPlaying, soundBefore);

    Hold(c, {false, false, true, true, true});
    Step({});
    // Left wins over right here too, but the full 30 degrees come in one step, without easing.
    EXPECT_FLOAT_EQ(car.wheels[0]->SteerAngle(), -30);
    EXPECT_FLOAT_EQ(Brake(3), 4000);
}

TEST_F(Driving, TheSimpleControllerSilencesItsEngineOnceWhenTheDriverLeaves) {
    car.BuildCar(test::Controller::Simple, false);
    car.SeatDriver();
    Hold(*car.simple, {true});
    Step({});
    ASSERT_TRUE(car.simple->isForwardSoundPlaying);
    // The forward pedal is still held when the seat empties, so the next step has to clear the
    // flag, the sound and the torque and put the brakes on.
    car.seat->GetChild(0)->SetParent(nullptr);
    Step({});
    EXPECT_FALSE(car.simple->isForwardSoundPlaying);
    EXPECT_FALSE(car.simple->forwardPressed);
    EXPECT_FLOAT_EQ(Motor(0), 0);
    EXPECT_FLOAT_EQ(Brake(0), 4000);
}

TEST_F(Driving, APedalHeldByAFingerDrivesUntilTheFingerLifts) {
    car.BuildCar(test::Controller::Fuller, false);
    car.SeatDriver();
    std::string error;
    // Goes through the named button in the interface instead of setting the flag, so the link from
    // button to controller is tested as well.
    ASSERT_TRUE(car.ui.Press("Gas", true, error)) << error;
    ASSERT_TRUE(car.ui.Press("Right", true, error)) << error;
    // Runs whole frames, not Step, so that the press travels through the interface to the
    // controller.
    car.Frames(2);
    EXPECT_TRUE(car.fuller->forwardPressed && car.fuller->rightPressed);
    ASSERT_TRUE(car.ui.Press("Gas", false, error)) << error;
    car.Frames(2);
    EXPECT_FALSE(car.fuller->forwardPressed);
    // Lifting one finger must release only its own pedal.
    EXPECT_TRUE(car.fuller->rightPressed);
}

TEST_F(Driving, ZeroDivisorsAndMissingWheelsAreSetUpFaultsNotCrashes) {
    car.BuildCar(test::Controller::Fuller, false);
    car.fuller->enginePitch = 0;
    // Start runs again after each change of the set-up, so that the controller meets the faulty
    // values there as well as in its updates.
    car.fuller->Start();
    car.SeatDriver();
    car.forwardSound->pitch = 7;
    Hold(*car.fuller, {true});
    Step({0, 0, 50});
    // With a zero divisor the pitch keeps its old value instead of becoming infinite.
    EXPECT_FLOAT_EQ(car.forwardSound->pitch, 7);
    car.fuller->wheelColliders[3] = nullptr;
    car.fuller->Start();
    Step({});
    car.Frames(2);
    // Getting this far is the result: a null wheel has gone through Start, a fixed update and two
    // frames.
    SUCCEED();
}

}  // namespace
