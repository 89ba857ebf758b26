/*
 * Records which starter items have been picked up: while enabled, it checks its list at each
 * inventory addition and stores one key per item that has left.
 */
#include "scenes/village/StarterItems.h"

#include "inventory/Inventory.h"
#include "platform/core/Object.h"
#include "platform/storage/PreferenceStore.h"

namespace kh {

void StarterItems::OnEnable() {
    names_.clear();
    for (auto& item : items) names_.push_back(item ? item->Name() : std::string());
    Inventory::AddedItem.Add(this, &StarterItems::RememberTaken);
}

void StarterItems::OnDisable() { Inventory::AddedItem.Remove(this, &StarterItems::RememberTaken); }

bool StarterItems::IsTaken(std::string_view objectName) {
    return PreferenceStore::HasKey(std::string(kTakenPrefix) + std::string(objectName));
}

void StarterItems::RememberTaken() {
    bool changed = false;
    // The event does not say which item was added, so the whole list is checked.
    for (size_t i = 0; i < items.size(); ++i) {
        Object* item = items[i].Get();
        // Picked up: moved into a slot, or poured onto a stack and about to go.
        const bool taken = !item || item->IsDestroyRequested() || item->Parent() != &GetObject();
        // A handle empty at enable has an empty name and is skipped, so no bare "Taken_" key is
        // written.
        if (!taken || names_[i].empty() || IsTaken(names_[i])) continue;
        PreferenceStore::SetInt(std::string(kTakenPrefix) + names_[i], 1);
        changed = true;
    }
    if (changed) PreferenceStore::Save();
}

}  // namespace kh
