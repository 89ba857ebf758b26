/*
 * Fills and shows a description panel while the player is inside the volume, and empties it again
 * on exit. Getting into a car clears it too, through a subscription held only while the component
 * is enabled.
 */
#include "quests/InfoTrigger.h"

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"
#include "vehicles/GetInCar.h"

namespace kh {

void InfoTrigger::OnEnable() { GetInCar::actionSit.Add(this, &InfoTrigger::Clear); }

void InfoTrigger::OnDisable() { GetInCar::actionSit.Remove(this, &InfoTrigger::Clear); }

void InfoTrigger::OnTriggerEnter(Collider& other) {
    if (!other.GetObject().CompareTag("Player")) return;
    if (panelDescription) panelDescription->SetActive(true);
    if (descripionText) descripionText->text = description;
}

void InfoTrigger::OnTriggerExit(Collider& other) {
    if (other.GetObject().CompareTag("Player")) Clear();
}

// Also called by the car event when this place shows nothing; hiding and clearing again does no
// harm.
void InfoTrigger::Clear() {
    if (panelDescription) panelDescription->SetActive(false);
    if (descripionText) descripionText->text.clear();
}

}  // namespace kh
