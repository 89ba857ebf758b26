/*
 * Each frame while the rubbish job runs, Update offers the unload button when the look ray meets a
 * cargo area with bags in it and the hand is empty. A press runs TakeOut, which casts its own ray
 * and repeats those checks, since hand and target may have changed after the offer.
 */
#include "jobs/TakeFromCar.h"

#include "jobs/TrashBag.h"
#include "jobs/TrashWorkTrigger.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "player/ButtonVisibilityHelper.h"
#include "quests/LookRay.h"

namespace kh {

void TakeFromCar::Update() {
    if (!trashTrigger || !trashTrigger->WorkState()) {
        if (isButtonActive) ButtonVisibilityHelper::ResetButton(universalButton.Get(), isButtonActive);
        return;
    }
    if (!takeOut_) takeOut_ = [this] { TakeOut(); };
    ButtonVisibilityHelper::ShowButton(
        *this, jobs::kTrashReach,
        [this](const RaycastHit& hit) {
            return jobs::LabelOf(hit) == jobs::kTrashZone && jobs::HandEmpty(materialHold.Get()) &&
                   jobs::LiveChildCount(*hit.object) > 0;
        },
        universalButton.Get(), isButtonActive, takeOut_, "ВЫГРУЗИТЬ", spriteTake);
}

void TakeFromCar::TakeOut() {
    RaycastHit hit;
    if (!bagTemplate || !jobs::HandEmpty(materialHold.Get()) || !LookRay(jobs::kTrashReach, hit)) return;
    if (jobs::LabelOf(hit) != jobs::kTrashZone) return;
    Object* last = jobs::LastLiveChild(*hit.object);
    if (!last) return;
    // The bag in the hand is a new copy of bagTemplate; the loaded one is not moved, only
    // destroyed.
    jobs::PutBagInHand(*this, *bagTemplate, *materialHold, dropButton.Get());
    GetWorld().Destroy(last);
}

}  // namespace kh
