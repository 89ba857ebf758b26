/*
 * Opens a help page on entry and closes it on exit or when the player gets into a car, until the
 * confirm button stores a 1 under saveKey. Start reads that key back and switches the volume off
 * if it was confirmed, so the page stays away in later sessions.
 */
#include "quests/HelpTrigger.h"

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "vehicles/GetInCar.h"

namespace kh {

void HelpTrigger::Start() {
    bool confirmed = PreferenceStore::GetInt(saveKey) == 1;
    if (confirmed) HidePage();
    if (trigger) trigger->SetActive(!confirmed);
}

// A page left open while the player drives off would cover the car's controls.
void HelpTrigger::OnEnable() { GetInCar::actionSit.Add(this, &HelpTrigger::HidePage); }

void HelpTrigger::OnDisable() { GetInCar::actionSit.Remove(this, &HelpTrigger::HidePage); }

void HelpTrigger::HidePage() {
    if (helpList) helpList->SetActive(false);
}

void HelpTrigger::OnTriggerEnter(Collider& other) {
    if (!other.GetObject().CompareTag("Player")) return;
    if (helpList) helpList->SetActive(true);
    if (button) {
        // Removed before it is added, since each entry comes through here and leaving does not
        // unsubscribe; otherwise repeated visits would stack up listeners.
        button->onClick.RemoveListener(this, &HelpTrigger::ClickSave);
        button->onClick.AddListener(this, &HelpTrigger::ClickSave);
    }
}

void HelpTrigger::OnTriggerExit(Collider& other) {
    if (other.GetObject().CompareTag("Player")) HidePage();
}

void HelpTrigger::ClickSave() {
    if (button) button->onClick.RemoveAllListeners();
    HidePage();
    if (trigger) trigger->SetActive(false);
    PreferenceStore::SetInt(saveKey, 1);
}

}  // namespace kh
