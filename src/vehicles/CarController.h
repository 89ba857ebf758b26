/*
 * Declares a component that does its running work in FixedUpdate and does not override Update. The
 * scene supplies public handles and tuning values, while the steps that use them stay private. The
 * input flags, current steer angle and brake force are members, so they carry over from one
 * physics step to the next.
 */
#pragma once
// The simpler driving controller: front-wheel drive, steering that jumps to full lock,
// a speed limit below which the pedal applies the motor. It drives only while the seat
// holds the player; parked, it holds on full brake.
#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

// Forward declarations are enough here because the members are only handles; a source file that
// dereferences one needs the full header.
class AudioSource;
class Button;
class Object;
class Rigidbody;
class Text;
class WheelCollider;

class CarController : public Component {
public:
    KH_COMPONENT(CarController)
    Handle<Button> forwardButton, reverseButton, leftButton, rightButton, brakeButton;
    Handle<WheelCollider> frontLeftWheelCollider, frontRightWheelCollider, rearLeftWheelCollider,
        rearRightWheelCollider;
    Handle<Object> frontLeftWheelTransform, frontRightWheelTransform, rearLeftWheelTransform,
        rearRightWheelTransform;
    Handle<Text> speedText;
    float maxSteeringAngle = 30;
    float motorForce = 500;
    float brakeF = 4000;
    // The speed limits are whole numbers, so a fraction assigned to them is cut off: 30.9 becomes
    // 30.
    int forwardMaxSpeed = 120;
    int reverseMaxSpeed = 30;
    int directionForward = 1;
    int directionReverse = -1;
    Handle<Object> seat;
    Handle<Object> steer;
    float horizontalInput = 0;
    float verticalInput = 0;
    float currentSteerAngle = 0;
    bool isBreaking = false;
    float brakeForce = 0;
    Handle<Rigidbody> carRigidbody;
    // Public bools, so a pointer to member such as the one car::BindPedal takes can name them.
    bool forwardPressed = false, reversePressed = false, leftPressed = false, rightPressed = false,
         brakePressed = false;
    // These must start false: car::StartSound returns at once when its flag is already true.
    bool isForwardSoundPlaying = false, isReverseSoundPlaying = false, isEngineRunningSoundPlaying = false;
    Handle<AudioSource> forwardSoundSource, reverseSoundSource, engineRunningSoundSource;
    Handle<Object> carCamera;
    Vec3 forwardRotationOne{}, reverseRotationOne{}, forwardPositionOne{}, reversePositionOne{};
    Vec3 forwardRotationTwo{}, reverseRotationTwo{}, forwardPositionTwo{}, reversePositionTwo{};
    bool isBrakingEnabled = true;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    bool HasDriver() const;
    void GetInput();
    void HandleMotor();
    void HandleSteering();
    void UpdateWheels();
    void UpdateSpeedText();
    void ResetControls();
    void StopAllSounds();
    bool wheelsComplete_ = false;
};

}  // namespace kh
