#pragma once
// The fuller driving controller: four wheels in an array, a chosen drive type, smoothed
// steering with a turning steering wheel, a speed limit that cuts the motor and an engine
// pitch that rises with speed. It drives only while the seat holds the player.
#include <array>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class AudioSource;
class Button;
class Object;
class Rigidbody;
class Text;
class WheelCollider;

class CarController2 : public Component {
public:
    KH_COMPONENT(CarController2)
    enum class DriveType { FrontWheelDrive = 0, RearWheelDrive = 1, AllWheelDrive = 2 };

    Handle<Button> forwardButton, reverseButton, leftButton, rightButton, brakeButton;
    Handle<Object> centerOfMass;
    std::array<Handle<WheelCollider>, 4> wheelColliders;
    std::array<Handle<Object>, 4> wheelMeshes;
    Handle<Object> steeringWheel;  // may be none
    float maxSteeringWheelAngle = 450;
    float maxMotorTorque = 1500;
    float maxSteeringAngle = 30;
    float steeringSpeed = 5;
    float maxSpeedForward = 200;
    float maxSpeedReverse = 50;
    float brakeF = 3000;
    DriveType driveType = DriveType::RearWheelDrive;
    Handle<Text> speedText;
    Handle<Object> seat;
    Handle<Object> carCamera;
    Vec3 forwardRotationOne{}, forwardPositionOne{}, reverseRotationOne{}, reversePositionOne{};
    Vec3 forwardRotationTwo{}, forwardPositionTwo{}, reverseRotationTwo{}, reversePositionTwo{};
    Handle<AudioSource> forwardSoundSource, reverseSoundSource, engineRunningSoundSource;
    float enginePitch = 1;
    bool forwardPressed = false, reversePressed = false, leftPressed = false, rightPressed = false,
         brakePressed = false;
    bool isForwardSoundPlaying = false, isReverseSoundPlaying = false, isEngineRunningSoundPlaying = false;
    Handle<Rigidbody> rb;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    bool HasDriver() const;
    void HandleMotor();
    void HandleSteering();
    void HandleBraking(bool forceBrake);
    void SetMotor(float frontTorque, float rearTorque);
    void StopAllSounds();
    void ClearPedals();
    bool wheelsComplete_ = false;
    bool pitchValid_ = false;
};

}  // namespace kh
