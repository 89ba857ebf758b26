/*
 * Turns the player's entry into one offer on a button, either starting the job or collecting its
 * pay. The job has no flag of its own: JobRunning asks the three carriers, which StartWork
 * switches on together and EndWork switches off together. The pay comes from
 * collectObjects->Collected(), priced on entry for the caption and again at the press, then reset.
 * Leaving the trigger, GetInCar::actionSit and both actions end in OffButton.
 */
#include "jobs/WorkChopTrigger.h"

#include <string>

#include "inventory/Hand.h"
#include "jobs/TakePutObjects.h"
#include "jobs/TakeTool.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/util/Format.h"
#include "player/MessageManager.h"
#include "player/MoneyManager.h"
#include "quests/CollectObjects.h"
#include "vehicles/GetInCar.h"

namespace kh {

void WorkChopTrigger::Start() {
    // StartWork and EndWork use these handles unchecked. That holds because only Offer binds them,
    // and OnTriggerEnter reaches Offer only when wired_ is true.
    wired_ = takeTool && takePutObjects && collectObjects && hold && workButton;
    if (!wired_) {
        Log::Warning("WorkChopTrigger " + GetObject().Name() +
                     ": a scene reference is missing; no job is offered");
        return;
    }
    _textButton = workButton->Caption();
    _spriteButton = workButton->Icon();
}

void WorkChopTrigger::OnEnable() {
    GetInCar::actionSit.Add(this, &WorkChopTrigger::OffButton);
}
void WorkChopTrigger::OnDisable() {
    GetInCar::actionSit.Remove(this, &WorkChopTrigger::OffButton);
}

// One carrier left on is enough to count as running, and the offer is then EndWork, which switches
// off all three. The handles are tested because this public method does not depend on wired_.
bool WorkChopTrigger::JobRunning() const {
    return (takeTool && takeTool->CanTake()) || (takePutObjects && takePutObjects->CanCollect()) ||
           (collectObjects && collectObjects->CanCollect());
}

void WorkChopTrigger::OnTriggerEnter(Collider& other) {
    if (!wired_ || !other.GetObject().CompareTag("Player")) return;
    // Tested before JobRunning, so a full hand holds back the pay-out as well as the start.
    if (Hand::IsBusy(hold.Get())) {
        MessageManager::DisplayStaticMessage(kBusyHandText, 2);
        return;
    }
    if (!JobRunning()) {
        Offer(&WorkChopTrigger::StartWork, kStartCaption);
        return;
    }
    Offer(&WorkChopTrigger::EndWork, Format("Забрать {0} руб.", collectObjects->Collected() * kPayPerPiece));
    if (workButtonCar) workButtonCar->SetActive(false);
}

// Listener, caption and sprite are set before the button is shown, so it does not appear with the
// previous offer. Clearing first also keeps StartWork and EndWork from being bound together.
void WorkChopTrigger::Offer(void (WorkChopTrigger::*action)(), const std::string& caption) {
    Button& button = *workButton;
    button.onClick.RemoveAllListeners();  // entering twice still offers one action
    button.onClick.AddListener(this, action);
    if (_textButton) _textButton->text = caption;
    if (_spriteButton) _spriteButton->sprite = spriteButton;
    button.GetObject().SetActive(true);
}

void WorkChopTrigger::OnTriggerExit(Collider& other) {
    if (other.GetObject().CompareTag("Player")) OffButton();
}

void WorkChopTrigger::OffButton() {
    // Needed because exit and actionSit can call this even when Start found no button.
    if (!workButton) return;
    workButton->onClick.RemoveAllListeners();
    workButton->GetObject().SetActive(false);
    if (_textButton) _textButton->text.clear();
    if (_spriteButton) _spriteButton->sprite = nullptr;
}

void WorkChopTrigger::StartWork() {
    takeTool->SetCanTake(true);
    takePutObjects->SetCanCollect(true);
    collectObjects->SetCanCollect(true);
    MessageManager::DisplayStaticMessage(kStartMessage, 12);
    OffButton();
    if (workButtonCar) workButtonCar->SetActive(false);
}

void WorkChopTrigger::EndWork() {
    // Read before SetCollected(0) below, and used for both the payment and the message: 5 pieces
    // give 150.
    const int amount = collectObjects->Collected() * kPayPerPiece;
    takeTool->SetCanTake(false);
    takePutObjects->SetCanCollect(false);
    collectObjects->SetCanCollect(false);
    if (offObject) offObject->SetActive(false);
    // Without the reset the next job would begin with these pieces and pay for them again.
    collectObjects->SetCollected(0);
    MoneyManager::AddMoney(amount);  // also when nothing was brought
    MessageManager::DisplayStaticMessage(Format("Вот твои {0} рублей, до встречи!", amount), 10);
    OffButton();
}

}  // namespace kh
