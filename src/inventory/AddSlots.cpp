/*
 * Grows the backpack by cloned slots and brings them back at the next start. Awake reads the saved
 * count and clones the template that many times; each click on the button adds one more slot and
 * saves the new count. CreateSlot appends the clone to the inventory's list, and at MaxSlots the
 * button goes away.
 */
#include "inventory/AddSlots.h"

#include <algorithm>

#include "inventory/Inventory.h"
#include "inventory/SaveLoadInventory.h"
#include "inventory/Slot.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"

namespace kh {

void AddSlots::Awake() {
    // A stored count outside the range is pulled back into it: 20 becomes 15 and -3 becomes 0.
    currentSlots = std::clamp(int(PreferenceStore::GetInt(kSlotsCountKey)), 0, MaxSlots);
    for (int i = 0; i < currentSlots; ++i) CreateSlot(false);
    if (addSlotButton)
        addSlotButton->onClick.AddListener(this, &AddSlots::AddSlot);
    UpdateButtonState();
    MoveButtonLast();
}

void AddSlots::AddSlot() {
    if (currentSlots >= MaxSlots) return;
    // The slot has to be in the inventory's list before the restore below, which may need it as a
    // place.
    CreateSlot(true);
    // A slot of an earlier game whose count was lost comes back with what it held.
    if (inventory && inventory->inventorySave) inventory->inventorySave->RestoreKeptRecords();
    MoveButtonLast();
    ++currentSlots;
    PreferenceStore::SetInt(kSlotsCountKey, currentSlots);
    PreferenceStore::Save();
    UpdateButtonState();
}

void AddSlots::CreateSlot(bool prepare) {
    if (!slotTemplate || !slotsParent) {
        Log::Error("AddSlots: slotTemplate or slotsParent is not set");
        return;
    }
    Object& element = GetWorld().Instantiate(*slotTemplate, slotsParent.Get());
    element.SetActive(true);
    Slot* slot = element.GetComponent<Slot>();
    if (!slot) {
        Log::Error("AddSlots: the slot template has no Slot");
        return;
    }
    // Slots that exist at start are prepared by Inventory with the others.
    if (prepare) slot->CustomStart();
    // Appended at the end, so the indices of the slots before it do not shift.
    if (inventory) inventory->slots.emplace_back(slot);
}

void AddSlots::UpdateButtonState() {
    if (!addSlotButton || currentSlots < MaxSlots) return;
    addSlotButton->GetObject().SetActive(false);
    addSlotButton->onClick.RemoveAllListeners();
}

void AddSlots::MoveButtonLast() {
    if (addSlotButton) addSlotButton->GetObject().SetAsLastSibling();
}

}  // namespace kh
