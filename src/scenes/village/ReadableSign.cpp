/*
 * Each update offers the action button through ButtonVisibilityHelper, passing a test for what the
 * player looks at and a callback that shows the sign's message.
 */
#include "scenes/village/ReadableSign.h"

#include "platform/core/Object.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/ButtonVisibilityHelper.h"
#include "player/MessageManager.h"
#include "player/MyObjectTag.h"

namespace kh {

void ReadableSign::Update() {
    // The hit must be this very object, not a child, and carry a MyObjectTag equal to `objectTag`;
    // a hit with no object or no tag fails.
    auto lookedAt = [this](const RaycastHit& hit) {
        const MyObjectTag* tag = hit.object ? hit.object->GetComponent<MyObjectTag>() : nullptr;
        return hit.object == &GetObject() && tag && tag->ObjectTag() == objectTag;
    };
    auto onRead = [this] { OnClickRead(); };
    // Panel, text and `info` are passed only when a panel is wired.
    if (infoPanel)
        ButtonVisibilityHelper::ShowButton(*this, maxDistance, lookedAt, actionButton.Get(), isButtonActive,
                                           onRead, caption, icon, infoPanel.Get(), infoText.Get(), info);
    else
        ButtonVisibilityHelper::ShowButton(*this, maxDistance, lookedAt, actionButton.Get(), isButtonActive,
                                           onRead, caption, icon);
}

void ReadableSign::OnClickRead() {
    MessageManager::DisplayStaticMessage(message, messageSeconds);
}

}  // namespace kh
