/*
 * While the rubbish job runs, Update offers the take button for an overfilled bin or a dropped
 * bag, provided the hand is empty. Take casts the ray anew, removes what it hits and asks
 * PutBagInHand for a fresh bag with its drop button. Outside the job, Update only withdraws an
 * offer that still shows.
 */
#include "jobs/TakeTrash.h"

#include "jobs/TrashBag.h"
#include "jobs/TrashWorkTrigger.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "player/ButtonVisibilityHelper.h"
#include "quests/LookRay.h"

namespace kh {

void TakeTrash::Update() {
    if (!trashTrigger || !trashTrigger->WorkState()) {
        if (isButtonActive) ButtonVisibilityHelper::ResetButton(universalButton.Get(), isButtonActive);
        return;
    }
    if (!take_) take_ = [this] { Take(); };
    ButtonVisibilityHelper::ShowButton(
        *this, jobs::kTrashReach,
        [this](const RaycastHit& hit) {
            const auto label = jobs::LabelOf(hit);
            return (label == jobs::kCanTrash || label == jobs::kTrashBag) &&
                   jobs::HandEmpty(materialHold.Get());
        },
        universalButton.Get(), isButtonActive, take_, "ВЗЯТЬ", spriteTake);
}

void TakeTrash::Take() {
    RaycastHit hit;
    // Only into an empty hand: the offer outlives this frame, and a second press must not
    // hold two bags.
    if (!bagTemplate || !jobs::HandEmpty(materialHold.Get()) || !LookRay(jobs::kTrashReach, hit)) return;
    const auto label = jobs::LabelOf(hit);
    if (label != jobs::kCanTrash && label != jobs::kTrashBag) return;
    // Both kinds vanish at once by being switched off. The bin's overflow stays in the world as an
    // inactive object, while a dropped bag is also destroyed.
    hit.object->SetActive(false);
    if (label == jobs::kTrashBag) GetWorld().Destroy(hit.object);
    jobs::PutBagInHand(*this, *bagTemplate, *materialHold, dropButton.Get());
}

}  // namespace kh
