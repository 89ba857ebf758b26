#include "inventory/SaveLoadInventory.h"

#include <algorithm>

#include "inventory/CustomJSON.h"
#include "inventory/Inventory.h"
#include "inventory/Item.h"
#include "inventory/ItemLoad.h"
#include "inventory/Slot.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/storage/Files.h"

namespace kh {
namespace {

void Skip(const ItemLoad& record, std::string_view why) {
    Log::Warning("DataInventory.json: record id " + std::to_string(record.id) + ", amount " +
                 std::to_string(record.amount) + ", slot " + std::to_string(record.slotIndex) + " skipped: " +
                 std::string(why));
}

}  // namespace

void SaveLoadInventory::Awake() { savePath = DefaultPath(); }

std::string SaveLoadInventory::DefaultPath() { return Files::PathInData(kFileName); }

bool SaveLoadInventory::WriteEmpty(const std::string& path) { return Files::WriteAllTextAtomic(path, kEmptyFile); }

bool SaveLoadInventory::Save() {
    if (!inventory) return false;
    std::vector<ItemLoad> records;
    const auto& slots = inventory->Slots();
    for (size_t i = 0; i < slots.size(); ++i)
        if (Item* item = slots[i] ? slots[i]->StoredItem() : nullptr)
            records.emplace_back(item->itemID, item->amountInStack, int(i));
    return Files::WriteAllTextAtomic(savePath, CustomJSON::ToJson(records));
}

void SaveLoadInventory::Load() {
    if (!inventory) return;
    std::string text;
    if (!Files::ReadAllText(savePath, text)) return;
    auto records = CustomJSON::FromJson<ItemLoad>(text);
    if (!records) {
        // The player is told nothing and the backpack starts from what it has; the next
        // save replaces the file, so the unreadable text is kept beside it first.
        std::string copy = savePath + ".damaged";
        Files::WriteAllTextAtomic(copy, text);
        Log::Warning("The backpack file cannot be read; its text is kept in " + copy);
        return;
    }
    if (records->empty()) return;

    const auto& slots = inventory->Slots();
    const int slotCount = int(slots.size());
    auto inRange = [slotCount](const ItemLoad& r) { return r.slotIndex >= 0 && r.slotIndex < slotCount; };
    // Records below the first usable record's slot are not restored, and of several
    // records for one slot only the first counts.
    auto first = std::find_if(records->begin(), records->end(), inRange);
    const int firstSlot = first != records->end() ? first->slotIndex : 0;
    std::vector<bool> filled(size_t(slotCount), false);
    for (const ItemLoad& record : *records) {
        if (!inRange(record)) {
            Skip(record, "no such slot");
            continue;
        }
        if (record.slotIndex < firstSlot) {
            Skip(record, "before the first record's slot");
            continue;
        }
        if (filled[size_t(record.slotIndex)]) {
            Skip(record, "the slot is already filled");
            continue;
        }
        Item* kind = Template(record.id);
        if (!kind) {
            Skip(record, "no such item in the catalogue");
            continue;
        }
        Slot* slot = slots[size_t(record.slotIndex)].Get();
        if (!slot) continue;
        Object& copy = GetWorld().Instantiate(kind->GetObject(), &slot->GetObject());
        Item* item = copy.GetComponent<Item>();
        item->amountInStack = record.amount;
        slot->Store(*item);
        filled[size_t(record.slotIndex)] = true;
    }
}

void SaveLoadInventory::Delete() {
    if (inventory)
        for (auto& slot : inventory->Slots())
            if (slot) slot->RemoveItem();
    if (Files::Exists(savePath)) WriteEmpty(savePath);
}

Item* SaveLoadInventory::Template(int id) const {
    if (id < 0 || id >= int(items.size())) return nullptr;
    return items[size_t(id)].Get();
}

}  // namespace kh
