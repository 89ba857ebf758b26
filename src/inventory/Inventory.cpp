#include "inventory/Inventory.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "furnishing/FurnitureItem.h"
#include "furnishing/FurnitureSystem.h"
#include "inventory/Hand.h"
#include "inventory/Item.h"
#include "inventory/SaveLoadInventory.h"
#include "inventory/Slot.h"
#include "inventory/TestSave.h"
#include "platform/base/KillPoints.h"
#include "platform/core/Ledger.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "player/ButtonVisibilityHelper.h"
#include "player/MessageManager.h"
#include "player/MyObjectTag.h"
#include "player/PlayerController.h"

namespace kh {
namespace {

constexpr const char* kNoRoomMessage = "Нет места в рюкзаке, нужно что-то выкинуть или использовать!";

Item* ItemOf(const RaycastHit& h) { return h.collider ? h.collider->GetObject().GetComponent<Item>() : nullptr; }

}  // namespace

void Inventory::Start() {
    pickupAction_ = [self = Handle<Inventory>(this)] {
        if (self) self->AddItemsClick();
    };
    testSave = GetObject().GetComponent<TestSave>();
    for (auto& slot : slots)
        if (slot) slot->CustomStart();
    // The held item may only go back into a slot once the file has filled the others.
    if (inventorySave) inventorySave->Load();
    if (testSave) testSave->MyTestLoad();
    if constexpr (kLedgerOn)
        Ledger::SetItemsProbe([self = Handle<Inventory>(this)]() -> std::optional<Ledger::ItemUnits> {
            if (!self) return std::nullopt;
            return self->HeldUnits();
        });
}

Ledger::ItemUnits Inventory::HeldUnits() const {
    Ledger::ItemUnits units;
    for (const auto& slot : slots)
        if (Item* stored = slot ? slot->StoredItem() : nullptr)
            units[stored->itemID] += stored->amountInStack;
    if (testSave)
        if (Item* held = Hand::HeldItem(testSave->holdTransform.Get()))
            units[held->itemID] += held->amountInStack;
    return units;
}

void Inventory::Update() {
    for (auto& slot : slots)
        if (slot) slot->CheckForItem();
    static const ButtonVisibilityHelper::Condition isItem = [](const RaycastHit& h) { return ItemOf(h) != nullptr; };
    static const ButtonVisibilityHelper::Condition isFurniture = [](const RaycastHit& h) {
        return h.collider && h.collider->GetObject().GetComponent<FurnitureItem>() != nullptr;
    };
    ButtonVisibilityHelper::ShowButton(*this, kPickupReach, isItem, isFurniture, addItemFurnitureButton.Get(),
                                       addItemButton.Get(), isButtonActive1, isButtonActive2, pickupAction_, "ПОДБОР",
                                       addItemButtonSprite);
}

Inventory::AddResult Inventory::AddItem(Item& incoming, Item* startingItem, std::string_view ledgerReason) {
    const Item::PhysicsFlags before = incoming.Flags();
    incoming.MakeStored();
    int remaining = incoming.amountInStack;
    const int arriving = remaining;
    const int kind = incoming.itemID;

    // Fills `target` as far as it goes; true once nothing is left.
    auto pour = [&](Item& target) {
        int room = target.FreeRoom();
        if (remaining <= room) {
            target.amountInStack += remaining;
            return true;
        }
        target.amountInStack = target.maxStackSize;
        remaining -= room;
        return false;
    };
    auto finishStacked = [&] {
        if (!ledgerReason.empty()) Ledger::Items(kind, arriving, ledgerReason);
        GetWorld().Destroy(&incoming.GetObject());
        SaveFile();
        return AddResult::Stacked;
    };

    if (startingItem && startingItem != &incoming && startingItem->itemID == incoming.itemID &&
        !startingItem->IsFull() && pour(*startingItem))
        return finishStacked();
    Slot* firstEmpty = nullptr;
    for (auto& slotHandle : slots) {
        Slot* slot = slotHandle.Get();
        if (!slot) continue;
        Item* stored = slot->StoredItem();
        if (!stored) {
            if (!firstEmpty) firstEmpty = slot;
            continue;
        }
        if (stored == &incoming || stored == startingItem || stored->itemID != incoming.itemID || stored->IsFull())
            continue;
        if (pour(*stored)) return finishStacked();
    }

    incoming.amountInStack = remaining;
    AddResult result = AddResult::NoRoom;
    if (firstEmpty) {
        // The whole rest goes into this one slot, even above maxStackSize.
        firstEmpty->Store(incoming);
        result = AddResult::Stored;
    } else {
        // Left where it was, it must stay as it was: look rays never see a trigger, so a
        // world item turned into one could never be picked up again.
        incoming.SetFlags(before);
        MessageManager::DisplayStaticMessage(kNoRoomMessage, 5.0f);
    }
    if (!ledgerReason.empty())
        Ledger::Items(kind, result == AddResult::NoRoom ? arriving - remaining : arriving, ledgerReason);
    SaveFile();
    return result;
}

bool Inventory::TryAddItems(const std::vector<RewardItems>& itemsToAdd) const {
    // In 64 bits: amounts and rooms come from files and other parts of the game, and their
    // sums must not wrap.
    int64_t emptySlots = 0;
    std::map<int, int64_t> freeRoom;  // per itemID, over the non-full stacks
    for (const auto& slot : slots) {
        if (!slot) continue;
        if (Item* stored = slot->StoredItem())
            freeRoom[stored->itemID] += stored->FreeRoom();
        else
            ++emptySlots;
    }
    int64_t required = 0;
    for (const RewardItems& entry : itemsToAdd) {
        const Item* kind = entry.item.Get();
        if (!kind) continue;
        int64_t amount = entry.amountToGive;
        if (auto it = freeRoom.find(kind->itemID); it != freeRoom.end() && it->second > 0) {
            int64_t used = std::min(it->second, amount);
            it->second -= used;
            amount -= used;
        }
        if (amount > 0) {
            int64_t perSlot = std::max(1, kind->maxStackSize);
            required += (amount + perSlot - 1) / perSlot;
        }
    }
    return emptySlots >= required;
}

bool Inventory::HasSpaceForItem(const Item& item, int wanted) const {
    int64_t amount = wanted;
    for (const auto& slot : slots) {
        Item* stored = slot ? slot->StoredItem() : nullptr;
        if (!stored || stored->itemID != item.itemID || stored->IsFull()) continue;
        if (stored->FreeRoom() >= amount) return true;
        amount -= stored->FreeRoom();
    }
    for (const auto& slot : slots) {
        if (!slot || slot->StoredItem()) continue;
        amount -= item.maxStackSize;
        if (amount <= 0) return true;
    }
    return amount <= 0;
}

void Inventory::OpenInventory() {
    for (auto& object : inventoryObjects)
        if (object) object->SetActive(!object->ActiveSelf());
    SaveFile();
}

void Inventory::SwithRotateLock(bool isLock) {
    PlayerController::stopRotate = isLock;
    // A finger that went down or up while the look was frozen must not turn the view now.
    if (!isLock)
        if (auto* player = GetWorld().FindFirst<PlayerController>()) player->ResetInputControl();
}

void Inventory::CloseInventory() {
    bool wasShown = false;
    for (auto& object : inventoryObjects)
        if (object && object->ActiveSelf()) {
            object->SetActive(false);
            wasShown = true;
        }
    if (wasShown) SwithRotateLock(false);
}

void Inventory::AddItemsClick() {
    Camera* camera = Camera::Main();
    if (!camera) return;
    const Object& eye = camera->GetObject();
    if (!Physics::Raycast(eye.Position(), eye.Forward(), hit, kPickupReach)) return;
    Item* item = ItemOf(hit);
    if (!item) return;
    Object& picked = item->GetObject();
    auto* furniture = picked.GetComponent<FurnitureItem>();
    auto* tag = picked.GetComponent<MyObjectTag>();
    // A placed piece is forgotten only once the backpack really has it; left in the world
    // it keeps its tag and its record, or it would vanish at the next start. The backpack
    // save commits which piece it takes, so a start after a kill before the record went
    // can tell from the file whether the backpack has it (SaveLoadInventory::SettleTakenPiece).
    const bool piece = furniture && tag && HasSpaceForItem(*item, item->amountInStack);
    if (piece) PreferenceStore::SetString(SaveLoadInventory::kTakenPieceKey, furniture->UniqueId());
    AddResult result = AddItem(*item, nullptr, "pickup");
    PreferenceStore::DeleteKey(SaveLoadInventory::kTakenPieceKey);
    if (result != AddResult::NoRoom && piece) {
        tag->objectTag.clear();
        KillPoints::Reach("furniture-taken");
        FurnitureSystem::DeleteFurnitureData(furniture->UniqueId());
    }
    AddedItem.Raise();
}

Slot* Inventory::FirstEmptySlot() const {
    for (const auto& slot : slots)
        if (slot && !slot->StoredItem()) return slot.Get();
    return nullptr;
}

void Inventory::SaveFile() const {
    if (inventorySave) inventorySave->Save();
}

}  // namespace kh
