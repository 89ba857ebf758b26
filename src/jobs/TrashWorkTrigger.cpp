/*
 * Entering the trigger binds the shared job button to StartWork or, when the job already runs, to
 * EndWork; leaving it or sitting down in a car clears the button. StartWork places the cargo area
 * and saves the state, and EndWork turns the bag count into pay and clears both. The other rubbish
 * components read WorkState to decide whether to make their offers. Start restores count and state
 * from the save and goes through StartWork again for a running job.
 */
#include "jobs/TrashWorkTrigger.h"

#include "jobs/JobButton.h"
#include "jobs/JobKeys.h"
#include "jobs/TrashCounter.h"
#include "jobs/WorkCarTrigger.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "platform/util/Format.h"
#include "player/MessageManager.h"
#include "player/MoneyManager.h"
#include "vehicles/GetInCar.h"

namespace kh {

using jobs::IsPlayer;
using jobs::kRefusalSeconds;

void TrashWorkTrigger::Start() {
    // workCarTrigger is left out of this test because StartWork checks it on its own; the four
    // handles here are used without further checks.
    wired_ = workButton && platform && inCar && trashZone;
    if (!wired_) {
        Log::Error("TrashWorkTrigger on " + GetObject().Path() +
                   ": the job button, the platform, the car or the cargo area is not set; the job is off");
        return;
    }
    _textButton = workButton->Caption();
    _spriteButton = workButton->Icon();
    TrashCounter::numberTrash = jobs::ReadJobCount(TrashCounter::kNumberTrashKey);
    if (jobs::HasJobState(kWorkStateKey)) {
        workState = jobs::ReadJobState(kWorkStateKey);
        // The save holds only the state and the count, so a resumed job needs its cargo area
        // placed anew.
        if (workState) StartWork();
    }
}

void TrashWorkTrigger::OnEnable() {
    // actionSit belongs to the class, not to one car, so the handler must be removed in OnDisable
    // or it would stay bound to a disabled trigger.
    GetInCar::actionSit.Add(this, &TrashWorkTrigger::OffButton);
}
void TrashWorkTrigger::OnDisable() {
    GetInCar::actionSit.Remove(this, &TrashWorkTrigger::OffButton);
}

void TrashWorkTrigger::OnTriggerEnter(Collider& other) {
    if (!wired_ || !IsPlayer(other)) return;
    if (workState)
        jobs::ShowJobButton(workButton.Get(), spriteButton,
                            Format("Забрать {0} руб.", unitFee_ * TrashCounter::numberTrash), this,
                            &TrashWorkTrigger::EndWork);
    else
        jobs::ShowJobButton(workButton.Get(), spriteButton, Format("Вывоз мусора (1 пакет = {0}р)", unitFee_),
                            this, &TrashWorkTrigger::StartWork);
}

void TrashWorkTrigger::OnTriggerExit(Collider& other) {
    if (IsPlayer(other)) OffButton();
}

void TrashWorkTrigger::OffButton() {
    jobs::ClearJobButton(workButton.Get());
}

void TrashWorkTrigger::StartWork() {
    if (!wired_) return;
    // The refusals come before any change: a refused start leaves workState, platform and save as
    // they were.
    if (inCar->LockDoor()) return MessageManager::DisplayStaticMessage(kNoCarMessage, kRefusalSeconds);
    if (workCarTrigger && workCarTrigger->WorkState())
        return MessageManager::DisplayStaticMessage(kDeliveryRunsMessage, kRefusalSeconds);
    if (platform->ChildCount() > 0)
        return MessageManager::DisplayStaticMessage(kPlatformBusyMessage, kRefusalSeconds);
    MessageManager::DisplayStaticMessage(kStartMessage, 10);
    OffButton();
    workState = true;
    Object& zone = GetWorld().Instantiate(*trashZone, platform.Get());
    zone.SetLocalPositionAndRotation(kZoneOnPlatform, Quat::Identity());
    zone.SetActive(true);
    PreferenceStore::SetInt(kWorkStateKey, 1);
    PreferenceStore::Save();
}

void TrashWorkTrigger::EndWork() {
    if (!wired_ || !workState) return;
    // The pay is worked out before the count is cleared; 4 bags at 150 give 600.
    const int pay = unitFee_ * TrashCounter::numberTrash;
    // Written first, flushed with the pay by AddMoney: a kill in between pays neither twice nor never.
    workState = false;
    TrashCounter::numberTrash = 0;
    PreferenceStore::SetInt(TrashCounter::kNumberTrashKey, 0);
    PreferenceStore::SetInt(kWorkStateKey, 0);
    MoneyManager::AddMoney(pay);
    OffButton();
    // The platform may have no child here, so the count is tested before child 0 is fetched.
    if (platform->ChildCount() > 0) GetWorld().Destroy(platform->GetChild(0));
}

}  // namespace kh
