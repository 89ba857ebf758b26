/*
 * Checks the backpack when the player enters the volume and stores the quest as complete or active
 * accordingly. It listens for the hand-in only after an entry with all the items, until the player
 * leaves or the items are taken. UpdateState then counts again, removes the items and saves the
 * inventory. Entering also closes the backpack and hides its button, which leaving brings back.
 */
#include "quests/QuestInventory.h"

#include "inventory/Inventory.h"
#include "inventory/Item.h"
#include "inventory/SaveLoadInventory.h"
#include "inventory/Slot.h"
#include "platform/base/Log.h"
#include "platform/core/Ledger.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "quests/DialogManager.h"
#include "quests/QuestValues.h"
#include "vehicles/GetInCar.h"

namespace kh {

// Sitting down in a car inside the volume sends no leave, so the car counts as leaving.
void QuestInventory::OnEnable() { GetInCar::actionSit.Add(this, &QuestInventory::Leave); }

void QuestInventory::OnDisable() { GetInCar::actionSit.Remove(this, &QuestInventory::Leave); }

void QuestInventory::OnDestroy() {
    DialogManager::taskSelected.Remove(this, &QuestInventory::UpdateState);
    // No leave event is handled after this, so a button hidden on entry would otherwise stay
    // hidden.
    if (inventoryButton) inventoryButton->SetActive(true);
}

void QuestInventory::OnTriggerEnter(Collider& other) {
    if (!other.GetObject().CompareTag("Player")) return;
    CloseBackpack();
    if (inventoryButton) inventoryButton->SetActive(false);
    int value = QuestValues::Read(questName);
    // Quests not yet taken or already rewarded keep their value; the backpack is closed and its
    // button hidden all the same.
    if (value != int(QuestState::Active) && value != int(QuestState::Complete)) return;
    // Removed before it may be added again, so a second entry does not leave two handlers.
    DialogManager::taskSelected.Remove(this, &QuestInventory::UpdateState);
    if (HasAllItems()) {
        QuestValues::Write(questName, int(QuestState::Complete));
        DialogManager::taskSelected.Add(this, &QuestInventory::UpdateState);
    } else {
        // A complete quest falls back to active when the player returns without enough items.
        QuestValues::Write(questName, int(QuestState::Active));
    }
}

void QuestInventory::OnTriggerExit(Collider& other) {
    if (other.GetObject().CompareTag("Player")) Leave();
}

void QuestInventory::Leave() {
    if (inventoryButton) inventoryButton->SetActive(true);
    DialogManager::taskSelected.Remove(this, &QuestInventory::UpdateState);
}

// Through the backpack's own close path, so that its look lock is released too.
void QuestInventory::CloseBackpack() {
    if (!inventoryPanel || !inventoryPanel->ActiveSelf()) return;
    if (inventory) {
        inventory->OpenInventory();
        inventory->SwithRotateLock(false);
    }
    inventoryPanel->SetActive(false);
}

void QuestInventory::UpdateState() {
    int value = QuestValues::Read(questName);
    questState = QuestState(value);
    // Counted again because the backpack may have changed since entry; with too few items nothing
    // is taken.
    if (value != int(QuestState::Reward) || !HasAllItems()) return;
    RemoveItems();
    if (saveInventory) saveInventory->Save();
    Log::Info(kHandedOverDiagnostic);
    // Stops listening, so a further event while the quest still reads 3 cannot take a second set.
    DialogManager::taskSelected.Remove(this, &QuestInventory::UpdateState);
}

int QuestInventory::CountKind(int itemID) const {
    // Summed in a wider type and capped at the end, so many large stacks cannot overflow the int
    // result.
    long long total = 0;
    for (const Handle<Slot>& slot : inventory->Slots()) {
        const Item* item = slot ? slot->StoredItem() : nullptr;
        if (item && item->itemID == itemID) total += item->amountInStack;
    }
    return total > Item::kMaxAmount ? Item::kMaxAmount : int(total);
}

bool QuestInventory::HasAllItems() const {
    // This check also covers CountKind, which uses the inventory without testing it. An empty list
    // of wanted items counts as met.
    if (!inventory) return false;
    for (const QuestItem& wanted : requiredItems) {
        if (CountKind(wanted.itemID) < wanted.amountToGive) return false;
    }
    return true;
}

void QuestInventory::RemoveItems() {
    for (const QuestItem& wanted : requiredItems) RemoveKind(wanted.itemID, wanted.amountToGive);
}

// From the first slots first; a partly used stack keeps its remainder.
void QuestInventory::RemoveKind(int itemID, int amount) {
    int remaining = amount;
    for (const Handle<Slot>& slot : inventory->Slots()) {
        if (remaining <= 0) return;
        Item* item = slot ? slot->StoredItem() : nullptr;
        if (!item || item->itemID != itemID) continue;
        // For 5 wanted from stacks of 3 and 4, the first slot is emptied, 2 remain to take, and
        // the second stack keeps 2. An exact match goes on to the whole-slot path below, so no
        // stack of 0 is left behind.
        if (remaining < item->amountInStack) {
            item->amountInStack -= remaining;
            Ledger::Items(itemID, -remaining, "handin");
            return;
        }
        remaining -= item->amountInStack;
        // The amount is used before RemoveItem, after which the item pointer should not be relied
        // on.
        Ledger::Items(itemID, -item->amountInStack, "handin");
        slot->RemoveItem();
    }
}

}  // namespace kh
