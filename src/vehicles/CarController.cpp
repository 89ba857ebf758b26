/*
 * Drives a car from on-screen pedals in fixed physics steps. The pedals set flags, GetInput turns
 * them into motor, steering and brake input along with the matching sound and camera view, and the
 * handlers pass that input to the wheels. A child under the seat counts as the driver; without one
 * the controls are cleared and the brakes stay on.
 */
#include "vehicles/CarController.h"

#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/ui/Text.h"
#include "vehicles/CarControls.h"

namespace kh {

namespace {
void CopyPose(const WheelCollider* wheel, Object* mesh) {
    if (!wheel || !mesh) return;
    Vec3 position;
    Quat rotation;
    wheel->GetWorldPose(position, rotation);
    mesh->SetPositionAndRotation(position, rotation);
}
}  // namespace

void CarController::Awake() {
    car::BindPedal(forwardButton.Get(), *this, &CarController::forwardPressed);
    car::BindPedal(reverseButton.Get(), *this, &CarController::reversePressed);
    car::BindPedal(leftButton.Get(), *this, &CarController::leftPressed);
    car::BindPedal(rightButton.Get(), *this, &CarController::rightPressed);
    car::BindPedal(brakeButton.Get(), *this, &CarController::brakePressed);
}

void CarController::Start() {
    if (!carRigidbody) carRigidbody = GetObject().GetComponent<Rigidbody>();
    // The wheel handlers use the colliders without testing them, so FixedUpdate does nothing at
    // all unless this check passed.
    wheelsComplete_ = frontLeftWheelCollider && frontRightWheelCollider && rearLeftWheelCollider && rearRightWheelCollider;
    if (!wheelsComplete_) Log::Error("CarController on " + GetObject().Name() + ": four wheels are needed");
    if (!seat) Log::Error("CarController on " + GetObject().Name() + ": seat missing");
    // The top speeds are divisors for the engine pitch and limits for the pedals; with a limit of
    // 0, even a standing car fails the speed test and its pedal gives no drive.
    if (forwardMaxSpeed <= 0 || reverseMaxSpeed <= 0)
        Log::Error("CarController on " + GetObject().Name() + ": top speeds must be above 0");
}

bool CarController::HasDriver() const { return seat && seat->ChildCount() > 0; }

void CarController::FixedUpdate() {
    if (!wheelsComplete_) return;
    GetInput();
    // The motor step runs before the driver check so that an empty car still receives zero torque
    // and full brakes. Returning earlier would leave the wheels with the last torque set by the
    // driver.
    HandleMotor();
    if (!HasDriver()) {
        // Repeated in each step without a driver, which also throws away pedal presses made while
        // nobody is seated.
        ResetControls();
        return;
    }
    HandleSteering();
    UpdateWheels();
    UpdateSpeedText();
}

void CarController::GetInput() {
    // isBrakingEnabled works as a mark that the previous step had a driver: it is raised at the
    // end of this method and lowered by ResetControls.
    if (!HasDriver()) {
        // Once, at the first step without a driver: the engine falls silent.
        if (!isBrakingEnabled) return;
        ResetControls();
        StopAllSounds();
        return;
    }
    float speed = car::SpeedKmh(carRigidbody.Get());
    verticalInput = 0;
    if (forwardPressed && speed < float(forwardMaxSpeed)) {
        verticalInput = float(directionForward);
        car::PositionCamera(carCamera.Get(), forwardRotationOne, forwardRotationTwo, forwardPositionOne,
                            forwardPositionTwo);
        car::SwitchSound(forwardSoundSource.Get(), isForwardSoundPlaying, reverseSoundSource.Get(), isReverseSoundPlaying, engineRunningSoundSource.Get(),
                         isEngineRunningSoundPlaying);
        // The pitch rises from 1 at a standstill towards 3 at top speed; 60 with a limit of 120
        // gives 2.
        car::SetPitch(forwardSoundSource.Get(), speed / float(forwardMaxSpeed) * 2 + 1);
    }
    // Tested after the forward pedal, so with both held reverse wins while its own limit allows.
    // With limits of 120 forward and 30 reverse, a car at 50 keeps driving forward.
    if (reversePressed && speed < float(reverseMaxSpeed)) {
        verticalInput = float(directionReverse);
        car::PositionCamera(carCamera.Get(), reverseRotationOne, reverseRotationTwo, reversePositionOne,
                            reversePositionTwo);
        car::SwitchSound(reverseSoundSource.Get(), isReverseSoundPlaying, forwardSoundSource.Get(), isForwardSoundPlaying, engineRunningSoundSource.Get(),
                         isEngineRunningSoundPlaying);
        car::SetPitch(reverseSoundSource.Get(), speed / float(reverseMaxSpeed) * 2 + 1);
    }
    // The playing flag keeps the idle sound from being switched on again in every step.
    if (!forwardPressed && !reversePressed && !isEngineRunningSoundPlaying) {
        car::SwitchSound(engineRunningSoundSource.Get(), isEngineRunningSoundPlaying, forwardSoundSource.Get(), isForwardSoundPlaying, reverseSoundSource.Get(),
                         isReverseSoundPlaying);
    }
    // Left takes precedence when both steering buttons are held.
    horizontalInput = leftPressed ? -1.0f : rightPressed ? 1.0f : 0.0f;
    isBreaking = brakePressed;
    isBrakingEnabled = true;
}

void CarController::ResetControls() {
    horizontalInput = 0;
    verticalInput = 0;
    isBrakingEnabled = false;
    forwardPressed = reversePressed = leftPressed = rightPressed = brakePressed = false;
    // Brakes default to on without a driver; with one, GetInput replaces this by the state of the
    // brake pedal.
    isBreaking = true;
}

void CarController::HandleMotor() {
    // Only the front wheels are driven, while the brakes below act on all four. Both are written
    // in every step, so letting go of a pedal brings its torque back to 0.
    frontLeftWheelCollider->motorTorque = motorForce * verticalInput;
    frontRightWheelCollider->motorTorque = motorForce * verticalInput;
    brakeForce = isBreaking ? brakeF : 0.0f;
    for (WheelCollider* wheel : {frontLeftWheelCollider.Get(), frontRightWheelCollider.Get(),
                                 rearLeftWheelCollider.Get(), rearRightWheelCollider.Get()})
        wheel->brakeTorque = brakeForce;
}

void CarController::HandleSteering() {
    // The angle jumps straight to its limit: a maximum of 30 gives -30, 0 or 30.
    currentSteerAngle = maxSteeringAngle * horizontalInput;
    frontLeftWheelCollider->SetSteerAngle(currentSteerAngle);
    frontRightWheelCollider->SetSteerAngle(currentSteerAngle);
    // The steering wheel keeps its own tilt around x and turns around z by the same angle as the
    // front wheels.
    if (Object* wheel = steer.Get()) wheel->SetLocalEulerAngles({wheel->LocalEulerAngles().x, 0, currentSteerAngle});
}

void CarController::UpdateWheels() {
    // Poses are copied after the steering step, so the meshes are read from colliders that already
    // have the new angle.
    CopyPose(frontLeftWheelCollider.Get(), frontLeftWheelTransform.Get());
    CopyPose(frontRightWheelCollider.Get(), frontRightWheelTransform.Get());
    CopyPose(rearLeftWheelCollider.Get(), rearLeftWheelTransform.Get());
    CopyPose(rearRightWheelCollider.Get(), rearRightWheelTransform.Get());
}

void CarController::UpdateSpeedText() {
    // The fraction is dropped, so 59.9 shows as 59.
    car::SetSpeedText(speedText.Get(), long(car::SpeedKmh(carRigidbody.Get())));
}

void CarController::StopAllSounds() {
    // The playing flags have to come down with the sounds: GetInput starts the idle sound only
    // while its flag is false, so a flag left up would keep the next driver's idle silent.
    car::StopSound(forwardSoundSource.Get(), isForwardSoundPlaying);
    car::StopSound(reverseSoundSource.Get(), isReverseSoundPlaying);
    car::StopSound(engineRunningSoundSource.Get(), isEngineRunningSoundPlaying);
}

}  // namespace kh
