/*
 * Lets code without a reference show a message: the static call goes through instance to a routine
 * that fills the panel, waits and clears it.
 */
#include "player/MessageManager.h"

#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace kh {

void MessageManager::Awake() { instance = this; }

void MessageManager::DisplayStaticMessage(std::string_view message, float displayTime) {
    if (!instance) {
        Log::Warning(kMissingDiagnostic);
        return;
    }
    instance->DisplayMessage(message, displayTime);
}

void MessageManager::DisplayMessage(std::string_view message, float displayTime) {
    // Without this stop the older routine would hide the newer message: one shown at 0 for 3
    // seconds would wipe another shown at 2 after only 1 second.
    StopRoutine(currentRoutine);
    // The routine outlives this call, so it gets its own string instead of the caller's view.
    currentRoutine = StartRoutine(DisplayRoutine(std::string(message), displayTime));
}

Routine MessageManager::DisplayRoutine(std::string message, float displayTime) {
    if (messagePanel) messagePanel->SetActive(true);
    if (messageText) {
        messageText->text.assign(message);
        messageText->GetObject().SetActive(true);
    }
    co_await WaitSeconds{displayTime};
    ResetText();
    currentRoutine = {};
}

void MessageManager::ResetText() {
    if (messagePanel) messagePanel->SetActive(false);
    if (messageText) {
        messageText->GetObject().SetActive(false);
        messageText->text.clear();
    }
}

}  // namespace kh
