/*
 * Offers an action button while a ray hits this very object and its marker tag matches; a press
 * shows the message for a set time.
 */
#include "scenes/village/InspectSign.h"

#include "platform/core/Object.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "player/ButtonVisibilityHelper.h"
#include "player/MessageManager.h"
#include "player/MyObjectTag.h"

namespace kh {

void InspectSign::Update() {
    ButtonVisibilityHelper::ShowButton(
        maxDistance,
        [this](const RaycastHit& hit) {
            // A hit may carry no object, and an object no marker tag; either way the test fails.
            const MyObjectTag* tag = hit.object ? hit.object->GetComponent<MyObjectTag>() : nullptr;
            return hit.object == &GetObject() && tag && tag->ObjectTag() == objectTag;
        },
        actionButton.Get(), isButtonActive, [this] { OnClickInspect(); }, caption, icon);
}

void InspectSign::OnClickInspect() { MessageManager::DisplayStaticMessage(message, messageSeconds); }

}  // namespace kh
