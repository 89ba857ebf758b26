#pragma once
// The door button: shown while the player looks at a door within reach; pressing it
// raises Opened, and the looked-at door swings.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace kh {

class Button;
class Object;
class Sprite;

class ButtonShowDoor : public Component {
public:
    KH_COMPONENT(ButtonShowDoor)

    static constexpr const char* kDoorTag = "Tag_Door";
    static constexpr float kReach = 5;

    Handle<Object> holdTransform;
    Handle<Button> openDoorButton;
    std::shared_ptr<const Sprite> openDoorSprite;
    bool isButtonActive = false;

    static inline Event Opened;

    void Update() override;
    void ToggleDoor();
};

}  // namespace kh
