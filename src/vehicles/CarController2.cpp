/*
 * Turns pedal flags into wheel forces at the physics step and copies the wheel poses to the
 * visible meshes once per frame. Pointer events write the flags, FixedUpdate reads them, and each
 * step rewrites motor and brake torque so that nothing lingers from the step before. Start checks
 * the references once, and the private helpers rely on that check instead of repeating it. Wheels
 * 0 and 1 are the front axle for both torque and steering, so the array order matters.
 */
#include "vehicles/CarController2.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/ui/Text.h"
#include "vehicles/CarControls.h"

namespace kh {

namespace {
// Below this distance the steering lands on its target: 29.9995 with a target of 30 becomes
// exactly 30.
constexpr float kSteerSnapDegrees = 0.001f;
}  // namespace

// The listeners only flip flags; nothing moves until the next FixedUpdate reads them. A button
// that is not set is skipped inside BindPedal.
void CarController2::Awake() {
    car::BindPedal(forwardButton.Get(), *this, &CarController2::forwardPressed);
    car::BindPedal(reverseButton.Get(), *this, &CarController2::reversePressed);
    car::BindPedal(leftButton.Get(), *this, &CarController2::leftPressed);
    car::BindPedal(rightButton.Get(), *this, &CarController2::rightPressed);
    car::BindPedal(brakeButton.Get(), *this, &CarController2::brakePressed);
}

// Errors here are logged and the component stays alive. With a wheel or the body missing
// FixedUpdate returns at once; with only the seat missing HasDriver is false and the car stays
// braked.
void CarController2::Start() {
    rb = GetObject().GetComponent<Rigidbody>();
    if (rb && centerOfMass) rb->SetCenterOfMass(centerOfMass->LocalPosition());
    // SetMotor, HandleSteering and HandleBraking dereference the wheels without a test of their
    // own, so this result must hold before they run.
    wheelsComplete_ = std::all_of(wheelColliders.begin(), wheelColliders.end(), [](auto& w) { return bool(w); });
    if (!wheelsComplete_) Log::Error("CarController2 on " + GetObject().Name() + ": four wheels are needed");
    if (!rb || !seat) Log::Error("CarController2 on " + GetObject().Name() + ": body or seat missing");
    // All three values are divisors in HandleMotor. If one is zero or negative only the pitch
    // change is dropped, and the car still drives.
    pitchValid_ = enginePitch > 0 && maxSpeedForward > 0 && maxSpeedReverse > 0;
    if (!pitchValid_)
        Log::Error("CarController2 on " + GetObject().Name() + ": engine pitch and top speeds must be above 0");
}

// Runs with or without a driver, so the meshes also follow a parked car. Colliders and meshes pair
// up by index, and a gap skips that pair alone.
void CarController2::Update() {
    for (size_t i = 0; i < wheelColliders.size(); ++i) {
        WheelCollider* wheel = wheelColliders[i].Get();
        Object* mesh = wheelMeshes[i].Get();
        if (!wheel || !mesh) continue;
        Vec3 position;
        Quat rotation;
        wheel->GetWorldPose(position, rotation);
        mesh->SetPositionAndRotation(position, rotation);
    }
}

bool CarController2::HasDriver() const { return seat && seat->ChildCount() > 0; }

// With a driver, HandleBraking(false) also releases the parking brake, because it writes zero
// torque while the brake pedal is up.
void CarController2::FixedUpdate() {
    if (!wheelsComplete_ || !rb) return;
    if (HasDriver()) {
        HandleMotor();
        HandleSteering();
        HandleBraking(false);
        return;
    }
    // A parked car holds on its brakes alone: torque left on a braked wheel would push
    // it again the moment the brake lets go.
    SetMotor(0, 0);
    HandleBraking(true);
    // A pedal still held when the driver leaves would otherwise stay set and move the car as soon
    // as someone sits down again.
    ClearPedals();
    StopAllSounds();
}

// Forward wins when both pedals are down. The pedal picks camera, sound and torque first; the
// speed limit then cuts only the torque, so the view and the sound stay with the pedal.
void CarController2::HandleMotor() {
    float speed = car::SpeedKmh(rb.Get());
    float motor = 0;
    if (forwardPressed) {
        motor = maxMotorTorque;
        car::PositionCamera(carCamera.Get(), forwardRotationOne, forwardRotationTwo, forwardPositionOne,
                            forwardPositionTwo);
        car::SwitchSound(forwardSoundSource.Get(), isForwardSoundPlaying, reverseSoundSource.Get(), isReverseSoundPlaying, engineRunningSoundSource.Get(),
                         isEngineRunningSoundPlaying);
        // The pitch climbs from 1 at rest to 3 at top speed, divided by enginePitch: 100 of 200
        // km/h with enginePitch 1 gives 100 / 200 * 2 + 1 = 2.
        if (pitchValid_) car::SetPitch(forwardSoundSource.Get(), (speed / maxSpeedForward * 2 + 1) / enginePitch);
    } else if (reversePressed) {
        motor = -maxMotorTorque;
        car::PositionCamera(carCamera.Get(), reverseRotationOne, reverseRotationTwo, reversePositionOne,
                            reversePositionTwo);
        car::SwitchSound(reverseSoundSource.Get(), isReverseSoundPlaying, forwardSoundSource.Get(), isForwardSoundPlaying, engineRunningSoundSource.Get(),
                         isEngineRunningSoundPlaying);
        // Above the reverse limit the pitch keeps its last value instead of climbing on.
        if (pitchValid_ && speed <= maxSpeedReverse)
            car::SetPitch(reverseSoundSource.Get(), (speed / maxSpeedReverse * 2 + 1) / enginePitch);
    } else if (!isEngineRunningSoundPlaying) {
        // With neither pedal down the camera stays where the last pedal put it.
        car::SwitchSound(engineRunningSoundSource.Get(), isEngineRunningSoundPlaying, forwardSoundSource.Get(), isForwardSoundPlaying, reverseSoundSource.Get(),
                         isReverseSoundPlaying);
    }
    car::SetSpeedText(speedText.Get(), std::lround(speed));
    // The limit reads the speed's magnitude, whichever way the car rolls.
    if ((motor > 0 && speed > maxSpeedForward) || (motor < 0 && speed > maxSpeedReverse)) motor = 0;
    // The axle that is not driven gets an explicit zero, which also clears old torque if driveType
    // changes while driving.
    switch (driveType) {
        case DriveType::FrontWheelDrive: SetMotor(motor, 0); break;
        case DriveType::RearWheelDrive: SetMotor(0, motor); break;
        case DriveType::AllWheelDrive: SetMotor(motor, motor); break;
    }
}

void CarController2::SetMotor(float frontTorque, float rearTorque) {
    for (size_t i = 0; i < wheelColliders.size(); ++i) wheelColliders[i]->motorTorque = i < 2 ? frontTorque : rearTorque;
}

void CarController2::HandleSteering() {
    float target = leftPressed ? -maxSteeringAngle : rightPressed ? maxSteeringAngle : 0.0f;
    // The share of the remaining angle covered in this step: 5 * 0.02 s = 0.1 moves the wheels
    // from 0 to 3, then to 5.7 on the way to 30. The clamp to 1 prevents overshoot on a long step.
    float k = std::clamp(steeringSpeed * GetWorld().DeltaTime(), 0.0f, 1.0f);
    for (size_t i = 0; i < 2; ++i) {
        WheelCollider& wheel = *wheelColliders[i];
        float angle = wheel.SteerAngle() + (target - wheel.SteerAngle()) * k;
        // The geometric approach never arrives; a steer angle that still changes keeps the
        // body awake, so a braked car would never come to rest.
        if (std::fabs(target - angle) < kSteerSnapDegrees) angle = target;
        wheel.SetSteerAngle(angle);
    }
    Object* wheel = steeringWheel.Get();
    // A zero maxSteeringAngle would divide by zero in the next calculation.
    if (!wheel || maxSteeringAngle == 0) return;
    Vec3 euler = wheel->LocalEulerAngles();
    float goal = target / maxSteeringAngle * maxSteeringWheelAngle;
    // Reduces the turn to the shorter way round, between -180 and 180. From 350 to a goal of 0 the
    // remainder is -350, which becomes 10, so the wheel turns on by 10 instead of back by 350.
    float d = std::fmod(goal - euler.z, 360.0f);
    if (d < 0) d += 360;
    if (d > 180) d -= 360;
    wheel->SetLocalEulerAngles({euler.x, euler.y, euler.z + d * k});
}

void CarController2::HandleBraking(bool forceBrake) {
    float torque = forceBrake || brakePressed ? brakeF : 0.0f;
    for (auto& wheel : wheelColliders) wheel->brakeTorque = torque;
}

void CarController2::ClearPedals() {
    forwardPressed = reversePressed = leftPressed = rightPressed = brakePressed = false;
}

// Clearing the flags matters as much as the silence: HandleMotor starts the running sound only
// while its flag is false.
void CarController2::StopAllSounds() {
    car::StopSound(forwardSoundSource.Get(), isForwardSoundPlaying);
    car::StopSound(reverseSoundSource.Get(), isReverseSoundPlaying);
    car::StopSound(engineRunningSoundSource.Get(), isEngineRunningSoundPlaying);
}

}  // namespace kh
