/*
 * Binds one job button to StartWork or EndWork when the player enters the trigger, choosing by
 * workState, and clears it on exit or when GetInCar::actionSit fires. Start must find its
 * references first, because wired_ gates entry and both actions. The deliveries to pay for are
 * counted in the static Discharge::numberItems, which is read from the store at start, priced on
 * entry and zeroed at pay-out. The running flag and that count are both kept in PreferenceStore,
 * so a job can carry over to the next start.
 */
#include "jobs/WorkCarTrigger.h"

#include "jobs/Discharge.h"
#include "jobs/JobButton.h"
#include "jobs/JobKeys.h"
#include "jobs/TrashWorkTrigger.h"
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

void WorkCarTrigger::Start() {
    // trash, workButtonChop and the entries of points are left out of this test on purpose of use:
    // each is checked where it is needed.
    wired_ = workButton && platform && triggerLoad && inCar;
    if (!wired_) {
        Log::Error("WorkCarTrigger on " + GetObject().Path() +
                   ": the job button, the platform, the loading zone or the car is not set; the job is off");
        return;
    }
    _textButton = workButton->Caption();
    _spriteButton = workButton->Icon();
    if (jobs::HasJobState(kWorkStateKey)) {
        workState = jobs::ReadJobState(kWorkStateKey);
        if (workState) StartWork();
    }
    // Read whether or not a job is running; StartWork above does not use the count.
    Discharge::numberItems = jobs::ReadJobCount(Discharge::kUnloadedKey);
}

void WorkCarTrigger::OnEnable() {
    GetInCar::actionSit.Add(this, &WorkCarTrigger::OffButton);
}
void WorkCarTrigger::OnDisable() {
    GetInCar::actionSit.Remove(this, &WorkCarTrigger::OffButton);
}

void WorkCarTrigger::OnTriggerEnter(Collider& other) {
    if (!wired_ || !IsPlayer(other)) return;
    // The caption's sum is worked out on entry, so 3 deliveries read as 1500. EndWork multiplies
    // again at the press and pays by the count of that moment.
    if (!workState) {
        jobs::ShowJobButton(workButton.Get(), spriteButton, kStartCaption, this, &WorkCarTrigger::StartWork);
        return;
    }
    if (workButtonChop) workButtonChop->SetActive(false);
    jobs::ShowJobButton(workButton.Get(), spriteButton,
                        Format("Забрать {0} руб.", Discharge::numberItems * kPayPerHouse), this,
                        &WorkCarTrigger::EndWork);
}

void WorkCarTrigger::OnTriggerExit(Collider& other) {
    if (IsPlayer(other)) OffButton();
}

void WorkCarTrigger::OffButton() {
    jobs::ClearJobButton(workButton.Get());
}

// The checks run in order and the first that fails shows its message and returns, so a refusal
// changes neither the zone, the flag nor the store.
void WorkCarTrigger::StartWork() {
    if (!wired_) return;
    if (inCar->LockDoor()) return MessageManager::DisplayStaticMessage(kNoCarMessage, kRefusalSeconds);
    if (trash && trash->WorkState())
        return MessageManager::DisplayStaticMessage(kRubbishRunsMessage, kRefusalSeconds);
    // Any child of the platform counts as a load.
    if (platform->ChildCount() > 0)
        return MessageManager::DisplayStaticMessage(kPlatformBusyMessage, kRefusalSeconds);
    triggerLoad->SetActive(true);
    MessageManager::DisplayStaticMessage(kStartMessage, kRefusalSeconds);
    OffButton();
    workState = true;
    if (workButtonChop) workButtonChop->SetActive(false);
    PreferenceStore::SetInt(kWorkStateKey, 1);
    PreferenceStore::Save();
}

void WorkCarTrigger::EndWork() {
    if (!wired_ || !workState) return;  // a second press before the button went pays nothing more
    // Taken before the count is zeroed below; 4 deliveries give 2000.
    const int pay = Discharge::numberItems * kPayPerHouse;
    // The ended job is written first and saved with the pay in AddMoney's one flush: a kill
    // in between can neither pay twice nor lose the pay.
    workState = false;
    Discharge::numberItems = 0;
    PreferenceStore::SetInt(Discharge::kUnloadedKey, 0);
    PreferenceStore::SetInt(kWorkStateKey, 0);
    MoneyManager::AddMoney(pay);
    triggerLoad->SetActive(false);
    OffButton();
    // A load left here would make StartWork refuse the next job. Only the first child is removed.
    if (platform->ChildCount() > 0) GetWorld().Destroy(platform->GetChild(0));
    for (auto& point : points)
        if (point) point->SetActive(false);
}

}  // namespace kh
