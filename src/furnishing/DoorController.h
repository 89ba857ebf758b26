#pragma once
// One door, turning about its hinge (its own z axis) between the rotation it starts
// with and that turned by openAngle. A press while it swings is ignored; the state is
// not saved: every start finds the door shut.
#include <memory>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace kh {

class AudioClip;
class AudioSource;
class Button;
class Object;
class Sprite;

class DoorController : public Component {
public:
    KH_COMPONENT(DoorController)

    Handle<Button> openDoorButton;
    std::shared_ptr<const Sprite> openDoorSprite;
    Handle<Object> holdTransform;
    std::shared_ptr<const AudioClip> openSound;
    std::shared_ptr<const AudioClip> closeSound;
    float openAngle = 90;  // degrees; negative for a left hinge
    float duration = 1;    // seconds
    Handle<AudioSource> audioSource;  // found at start on the door or below it
    float maxDistanceRay = 6;
    bool isDoorClosed = true;
    bool isDoorMoving = false;
    Quat initialRotation = Quat::Identity();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void ToggleDoor();
    void OpenDoor();
    void CloseDoor();

private:
    Routine RotateDoor(Quat targetRotation);
    void Play(const std::shared_ptr<const AudioClip>& clip);
};

}  // namespace kh
