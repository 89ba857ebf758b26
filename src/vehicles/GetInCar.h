#pragma once
// The door of one car: the action button offers to get in while the player looks at the
// car within reach; getting in seats the player under the seat (which makes the car
// drivable) and hands the view to the car camera; the exit button puts the player back on
// foot beside the driver's door when that side is clear. Also the car's lock, and the
// event by which open panels close when the player gets into any car.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace kh {

class AudioClip;
class AudioSource;
class Button;
class CameraPosition;
class CharacterController;
class Object;
class PlayerController;
class Rigidbody;
class SavePositionCar;
class Sprite;

class GetInCar : public Component {
public:
    KH_COMPONENT(GetInCar)
    static constexpr const char* kLockedMessage = "Я не могу сесть в этот автомобиль";
    static constexpr const char* kHandBusyMessage = "Нужно убрать предмет из рук";
    static constexpr const char* kExitBlockedMessage = "Не могу выйти, выход слева заблокирован! Нужно отъехать";

    std::string carTag;
    Handle<Button> universalButton;
    std::string textButton;
    std::shared_ptr<const Sprite> spriteButton;
    Handle<Button> exitButton;
    std::vector<Handle<Object>> gameObjectsOff;
    Handle<Object> inputButtons;
    Handle<Object> player;
    Handle<Object> seatTransform;
    Handle<Object> carCamera;
    Handle<Object> exitTransforms;
    Handle<Object> hold;
    Handle<Object> lights;  // may be none
    float maxDistanceRay = 3;
    bool isButtonActive = false;
    Handle<PlayerController> playerController;
    Handle<CharacterController> characterController;
    Handle<Rigidbody> rb;
    bool previousState = true;
    bool previousStateDoor = false;
    std::shared_ptr<const AudioClip> sound;
    Handle<AudioSource> audioSource;
    Handle<SavePositionCar> savePositionCar;  // may be none
    Handle<CameraPosition> cameraPosition;    // may be none: the camera keeps its pose

    // Raised on every getting in, after the car camera took over.
    static inline kh::Event actionSit;

    bool LockDoor() const { return lockDoor_; }
    void SetLockDoor(bool locked) { lockDoor_ = locked; }
    bool IsPlayerInCar() const { return isPlayerInCar_; }

    void Start() override;
    void Update() override;

    // Bound to the action button and the exit button; public for tests and scripts.
    void Seat();
    void Exit();

private:
    void HoldBody();
    void MovePlayerIn();
    bool ExitBlocked() const;
    void MovePlayerOut();
    bool lockDoor_ = false;
    bool isPlayerInCar_ = false;
    bool holdApplied_ = false;
};

}  // namespace kh
