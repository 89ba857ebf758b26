/*
 * Offers the drag button while the look ray hits an object whose MyObjectTag reads "Drag" and the
 * hand is free.
 */
#include "furnishing/Dragging.h"

#include "inventory/Hand.h"
#include "platform/core/Object.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "player/ButtonVisibilityHelper.h"
#include "player/MyObjectTag.h"

namespace kh {

void Dragging::Update() {
    const Object* hold = materialHold.Get();
    // The hand is tested inside the predicate, so while it is busy no hit qualifies, whatever its
    // tag.
    auto draggable = [hold](const RaycastHit& hit) {
        const auto* tag = hit.object->GetComponent<MyObjectTag>();
        return tag && tag->objectTag == kDragTag && !Hand::IsBusy(hold);
    };
    ButtonVisibilityHelper::ShowButton(*this, kReach, draggable, universalButton.Get(), isButtonActive,
                                       [this] { Drag(); }, kCaption, spriteTake);
}

}  // namespace kh
