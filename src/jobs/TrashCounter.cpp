/*
 * Update offers the throw button when the ray meets a dumpster and a bag is in the hand. Throw
 * checks both again, raises the static count, saves it, reports the earnings so far and then
 * removes the bag. No money moves here; the count is what TrashWorkTrigger multiplies by its fee
 * when the job ends.
 */
#include "jobs/TrashCounter.h"

#include "jobs/DropTrash.h"
#include "jobs/JobKeys.h"
#include "jobs/TrashBag.h"
#include "jobs/TrashWorkTrigger.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/util/Format.h"
#include "player/ButtonVisibilityHelper.h"
#include "player/MessageManager.h"
#include "quests/LookRay.h"

namespace kh {

void TrashCounter::SaveCount() {
    PreferenceStore::SetInt(kNumberTrashKey, numberTrash);
    PreferenceStore::Save();
}

void TrashCounter::RegisterSceneResets() {
    SceneStatics::OnSceneLoad(&numberTrash, [] { numberTrash = 0; });
}

void TrashCounter::Update() {
    if (!trashTrigger || !trashTrigger->WorkState()) {
        if (isButtonActive) ButtonVisibilityHelper::ResetButton(universalButton.Get(), isButtonActive);
        return;
    }
    if (!throw_) throw_ = [this] { Throw(); };
    ButtonVisibilityHelper::ShowButton(
        *this, jobs::kTrashReach,
        [this](const RaycastHit& hit) {
            return jobs::LabelOf(hit) == jobs::kDumpster && jobs::CarriedBag(materialHold.Get()) != nullptr;
        },
        universalButton.Get(), isButtonActive, throw_, "ВЫКИНУТЬ", spriteTake);
}

void TrashCounter::Throw() {
    RaycastHit hit;
    // Only a bag really in the hand counts: a second press before the offer is gone finds
    // the first bag on its way out.
    Object* bag = jobs::CarriedBag(materialHold.Get());
    if (!bag || !trashTrigger || !LookRay(jobs::kTrashReach, hit) || jobs::LabelOf(hit) != jobs::kDumpster)
        return;
    // At the cap the count stands still, yet the bag is still used up and the message shown.
    if (numberTrash < jobs::kMaxSavedCount) ++numberTrash;
    SaveCount();
    const int fee = trashTrigger->UnitFee();
    // The message gives the running total, not the fee for this bag: with a fee of 150 the third
    // bag reports 450.
    MessageManager::DisplayStaticMessage(
        Format("Вывезено мусора {0}. Заработано {1}", numberTrash, fee * numberTrash), 4);
    // The drop button is bound to this bag, so it is reset before the bag goes.
    DropTrash::ResetButton(dropButton.Get());
    GetWorld().Destroy(bag);
}

}  // namespace kh
