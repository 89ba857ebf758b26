/*
 * Compares the units held in the slots before and after a pickup event, and pulses the button and
 * plays the sound only when the total grew. The baseline is taken on enable and again every
 * LateUpdate.
 */
#include "scenes/village/BackpackUiFeedback.h"

#include "inventory/Inventory.h"
#include "inventory/Item.h"
#include "inventory/Slot.h"
#include "platform/ui/UiFeedback.h"
#include "platform/ui/UiPulse.h"

namespace kh {

void BackpackUiFeedback::OnEnable() {
    units_ = UnitsStored();
    Inventory::AddedItem.Add(this, &BackpackUiFeedback::ItemAdded);
}

void BackpackUiFeedback::OnDisable() { Inventory::AddedItem.Remove(this, &BackpackUiFeedback::ItemAdded); }

// Drags, sales and uses change the count too; only a pickup's growth is answered.
void BackpackUiFeedback::LateUpdate() { units_ = UnitsStored(); }

void BackpackUiFeedback::ItemAdded() {
    const long now = UnitsStored();
    if (now > units_) {
        if (UiPulse* pulse = backpackPulse.Get()) pulse->Play();
        UiFeedback::Play(Feedback::Pickup);
    }
    // A second pickup in the same frame is measured against this one.
    units_ = now;
}

long BackpackUiFeedback::UnitsStored() const {
    long units = 0;
    // A stack of 5 adds 5, so topping up a stack counts as growth.
    if (const Inventory* inv = inventory.Get())
        for (const auto& slot : inv->slots)
            if (slot)
                if (const Item* item = slot->StoredItem()) units += item->amountInStack;
    return units;
}

}  // namespace kh
