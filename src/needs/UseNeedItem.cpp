/*
 * Offers a use button for a consumable in the hand and spends one unit per accepted press. The
 * events DragAndDrop::itemDragged and TestSave::itemNotReturned lead to OfferUse, which binds and
 * captions the button; a press runs UseHeldItem, which ends in EmptyHand once the stack is used
 * up. The held item is looked up afresh at each step instead of being remembered. The table kUses
 * links an item's stored need to its caption, the need it raises and its refusal.
 */
#include "needs/UseNeedItem.h"

#include <array>

#include "inventory/DragAndDrop.h"
#include "inventory/Hand.h"
#include "inventory/Item.h"
#include "inventory/TestSave.h"
#include "needs/NeedItem.h"
#include "needs/NeedsSystem.h"
#include "platform/base/Log.h"
#include "platform/core/Ledger.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "player/MessageManager.h"

namespace kh {
namespace {

constexpr const char* kNeedsType = "Needs";

// What a consumable's stored need means: the caption, the need it is measured against
// (and raises) and the refusal when that need is nearly full.
struct NeedUse {
    NeedTypes stored;
    const char* caption;
    NeedType raised;
    const char* refusal;
};
// The two enumerations number the needs differently: a stored 0 is Food, while 0 in NeedType is
// Health. Rows are found by their stored field, so their order does not matter.
constexpr std::array<NeedUse, 4> kUses{{
    {NeedTypes::Food, "ЕСТЬ", NeedType::Food, "Я не голодный"},
    {NeedTypes::Water, "ПИТЬ", NeedType::Water, "Не хочу пить"},
    {NeedTypes::Fatigue, "ПИТЬ", NeedType::Fatigue, "Я не устал"},
    {NeedTypes::Health, "ЛЕЧИТЬ", NeedType::Health, "Я чувствую себя хорошо"},
}};

// Returns null for a stored value with no row; callers must test for it.
const NeedUse* UseOf(NeedTypes stored) {
    for (const NeedUse& use : kUses)
        if (use.stored == stored) return &use;
    return nullptr;
}

void HideWithoutListeners(Button* button) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->GetObject().SetActive(false);
}

}  // namespace

void UseNeedItem::OnEnable() {
    DragAndDrop::itemDragged.Add(this, &UseNeedItem::OfferUse);
    TestSave::itemNotReturned.Add(this, &UseNeedItem::OfferUse);
}

void UseNeedItem::OnDisable() {
    DragAndDrop::itemDragged.Remove(this, &UseNeedItem::OfferUse);
    TestSave::itemNotReturned.Remove(this, &UseNeedItem::OfferUse);
}

void UseNeedItem::OfferUse() {
    Item* held = Hand::HeldItem(holdTransform.Get());
    // Anything but a consumable returns here and leaves the button as it was.
    if (!held || held->itemType != kNeedsType || !useButton) return;
    useButton->onClick.RemoveListener(this, &UseNeedItem::UseHeldItem);  // one press, one unit
    useButton->onClick.AddListener(this, &UseNeedItem::UseHeldItem);
    useButton->GetObject().SetActive(true);
    PrintButtonText();
}

void UseNeedItem::PrintButtonText() {
    if (!useButton) return;
    Item* held = Hand::HeldItem(holdTransform.Get());
    auto* need = held ? held->GetObject().GetComponent<NeedItem>() : nullptr;
    const NeedUse* use = need ? UseOf(need->needType) : nullptr;
    // An item with no NeedItem, or with an unknown need, gets an empty caption.
    useButton->SetCaption(use ? use->caption : "");
}

// Only the last branch spends a unit. The warnings and the refusal leave the stack alone, but
// still go on to the save call and the empty-stack check below.
void UseNeedItem::UseHeldItem() {
    Item* held = Hand::HeldItem(holdTransform.Get());
    auto* need = held ? held->GetObject().GetComponent<NeedItem>() : nullptr;
    if (!need) {
        Log::Warning(held ? "UseNeedItem: the held item has no NeedItem." : "UseNeedItem: nothing in the hand.");
        return;
    }
    const NeedUse* use = UseOf(need->needType);
    if (!use) {
        Log::Warning("Нет такой потребности");
    } else if (!needSystem) {
        Log::Warning("UseNeedItem: no NeedsSystem is wired.");
    } else if (needSystem->Amount(use->raised) >= kRefuseAt) {
        MessageManager::DisplayStaticMessage(use->refusal, kRefusalSeconds);
    } else {
        // The stack and the ledger must change by the same single unit.
        held->amountInStack -= 1;
        Ledger::Items(held->itemID, -1, "use");
        needSystem->IncreaseNeed(float(need->quantityToAdd), use->raised);
    }
    // Runs after the count has dropped but before EmptyHand destroys a used-up item.
    if (tSave) tSave->MyTestSave();
    // With one unit left, an accepted press brings the stack to 0 and clears the hand.
    if (held->amountInStack <= 0) EmptyHand();
}

// Destroys the item's whole object, then strips both buttons of their listeners, so a later press
// cannot act on the item that is gone. OfferUse binds the use button again for the next
// consumable.
void UseNeedItem::EmptyHand() {
    if (Item* held = Hand::HeldItem(holdTransform.Get())) GetWorld().Destroy(&held->GetObject());
    Log::Info("Все использовано");
    HideWithoutListeners(useButton.Get());
    HideWithoutListeners(removeButton.Get());
    if (tSave) tSave->Returned();
}

}  // namespace kh
