/*
 * Offers a button while the look ray hits something tagged as a door; a press raises Opened
 * without saying which door is meant, so each listening DoorController casts its own ray to find
 * out.
 */
#include "furnishing/ButtonShowDoor.h"

#include "platform/core/Object.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "player/ButtonVisibilityHelper.h"

namespace kh {

void ButtonShowDoor::Update() {
    auto isDoor = [](const RaycastHit& hit) { return hit.object->CompareTag(kDoorTag); };
    ButtonVisibilityHelper::ShowButton(*this, kReach, isDoor, openDoorButton.Get(), isButtonActive,
                                       [this] { ToggleDoor(); }, "", openDoorSprite);
}

void ButtonShowDoor::ToggleDoor() { Opened.Raise(); }

}  // namespace kh
