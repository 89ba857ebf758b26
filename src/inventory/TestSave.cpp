/*
 * Carries the item in the hand over a restart in preference keys, where kBoolKey is 0 for an item
 * still held and 1 for none. MyTestSave and Returned set the keys and commit them through the
 * backpack's save. MyTestLoad rebuilds the stack in the first empty slot or, failing that, in the
 * hand; the slot path finishes a frame later in SaveBackpackThenForget. MyTestLoad belongs after
 * the backpack's own load, which may still change kBoolKey and fill the slots it looks through.
 */
#include "inventory/TestSave.h"

#include <algorithm>

#include "inventory/Hand.h"
#include "inventory/Inventory.h"
#include "inventory/Item.h"
#include "inventory/SaveLoadInventory.h"
#include "inventory/Slot.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/storage/PreferenceStore.h"

namespace kh {
namespace {

// Lets one loop index pick both an axis and its key, so saving and loading pair them the same way.
constexpr float Vec3::* kAxes[3] = {&Vec3::x, &Vec3::y, &Vec3::z};

}  // namespace

void TestSave::MyTestSave() {
    Item* held = Hand::HeldItem(holdTransform.Get());
    // With an empty hand nothing is written, and the earlier keys stay as they were.
    if (!held) return;
    const Object& object = held->GetObject();
    Vec3 position = object.LocalPosition();
    Vec3 rotation = object.LocalEulerAngles();
    PreferenceStore::SetInt(kIdKey, held->itemID);
    for (int i = 0; i < 3; ++i) {
        PreferenceStore::SetFloat(kPositionKeys[i], position.*kAxes[i]);
        PreferenceStore::SetFloat(kRotationKeys[i], rotation.*kAxes[i]);
    }
    PreferenceStore::SetInt(kBoolKey, 0);
    PreferenceStore::SetInt(kCountKey, held->amountInStack);
    CommitWithBackpack();
    Log::Info("Я это запомнил");
}

void TestSave::Returned() {
    ForgetHeld();
    CommitWithBackpack();
    Log::Info("Предмет вернулся");
}

// The other keys may stay behind, since MyTestLoad ignores them unless kBoolKey is 0.
void TestSave::ForgetHeld() { PreferenceStore::SetInt(kBoolKey, 1); }

// The keys and the backpack file are one record of where the item is: they are written
// through the backpack's save, which commits them with the file they go with.
void TestSave::CommitWithBackpack() {
    // The backpack's save can refuse or fail to write its file; the keys are then stored without
    // it.
    if (!inventorySave || !inventorySave->Save()) PreferenceStore::Save();
}

void TestSave::MyTestLoad() {
    if (!PreferenceStore::HasKey(kBoolKey) || !PreferenceStore::HasKey(kIdKey) ||
        !PreferenceStore::HasKey(kCountKey) || PreferenceStore::GetInt(kBoolKey) != 0)
        return;
    const int id = PreferenceStore::GetInt(kIdKey);
    const int savedCount = PreferenceStore::GetInt(kCountKey);
    Item* kind = id >= 0 && id < int(items.size()) ? items[size_t(id)].Get() : nullptr;

    // A slot with one child holds only its count label, so it is empty.
    Slot* empty = nullptr;
    if (inventory)
        for (auto& slot : inventory->Slots())
            if (slot && slot->GetObject().ChildCount() == 1) {
                empty = slot.Get();
                break;
            }

    // Both refusals return without touching the keys, so the saved item is not lost and a later
    // start can try again.
    if (!kind) {
        Log::Warning("TestSave: the saved item id " + std::to_string(id) + " is not in the catalogue; kept");
        return;
    }
    if (savedCount < 1) {
        Log::Warning("TestSave: the saved item count " + std::to_string(savedCount) + " is below 1; kept");
        return;
    }
    const int count = std::min(savedCount, Item::kMaxAmount);
    if (count != savedCount)
        Log::Warning("TestSave: the saved item count " + std::to_string(savedCount) +
                     " is above the most a stack holds; " + std::to_string(count) + " restored");
    if (empty) {
        Object& copy = GetWorld().Instantiate(kind->GetObject(), &empty->GetObject());
        Item* item = copy.GetComponent<Item>();
        item->amountInStack = count;
        empty->Store(*item);
        Log::Info("Предмет помещен в инвентарь");
        StartRoutine(SaveBackpackThenForget());
        return;
    }
    // Reached only when no slot is empty. Here the keys are kept, because they still describe an
    // item in the hand.
    if (!holdTransform) return;
    Object& copy = GetWorld().Instantiate(kind->GetObject(), holdTransform.Get());
    Item* item = copy.GetComponent<Item>();
    item->amountInStack = count;
    Vec3 position{}, rotation{};
    for (int i = 0; i < 3; ++i) {
        position.*kAxes[i] = PreferenceStore::GetFloat(kPositionKeys[i]);
        rotation.*kAxes[i] = PreferenceStore::GetFloat(kRotationKeys[i]);
    }
    Hand::Take(*item, *holdTransform, position, rotation);
    Log::Info("Предмет помещен в руки");
    itemNotReturned.Raise();
}

// The keys are the only record of the item until the backpack file lists it: "Bool" is
// committed with the file that lists it, and the keys go only once that write landed.
// Nothing is changed before then, or the end-of-frame flush would commit it alone.
Routine TestSave::SaveBackpackThenForget() {
    co_await NextFrame{};
    ForgetHeld();
    if (!inventorySave || !inventorySave->Save()) {
        // Takes back ForgetHeld, so the keys, which are all still present, name a held item again.
        PreferenceStore::SetInt(kBoolKey, 0);
        Log::Warning("TestSave: the backpack file was not written; the held item keys are kept");
        co_return;
    }
    // The file now lists the item; keys left at 0 would create it a second time at the next load.
    DeleteKeys();
    PreferenceStore::Save();
    Log::Info("Очистил");
}

void TestSave::DeleteKeys() {
    PreferenceStore::DeleteKey(kBoolKey);
    PreferenceStore::DeleteKey(kIdKey);
    PreferenceStore::DeleteKey(kCountKey);
    for (int i = 0; i < 3; ++i) {
        PreferenceStore::DeleteKey(kPositionKeys[i]);
        PreferenceStore::DeleteKey(kRotationKeys[i]);
    }
}

}  // namespace kh
