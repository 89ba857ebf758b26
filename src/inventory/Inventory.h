#pragma once
// The backpack: the slot list, the stacking rule, the capacity checks and the per-frame
// pickup offer "ПОДБОР" for items within reach.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "inventory/RewardItems.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Ledger.h"
#include "platform/physics/Physics.h"

namespace kh {

class Button;
class Item;
class Object;
class SaveLoadInventory;
class Slot;
class Sprite;
class TestSave;

class Inventory : public Component {
public:
    KH_COMPONENT(Inventory)

    // What AddItem did with the incoming object.
    enum class AddResult {
        Stacked,  // every unit went onto existing stacks; the object is destroyed
        Stored,   // the rest went into an empty slot together with the object
        NoRoom,   // no empty slot: the object stays where it was with the rest
    };

    static constexpr float kPickupReach = 5.0f;

    std::vector<Handle<Object>> inventoryObjects;  // the backpack panel and what belongs to it
    std::vector<Handle<Slot>> slots;               // the order is the slot index everywhere
    Handle<SaveLoadInventory> inventorySave;
    Handle<Button> addItemButton;
    Handle<Button> addItemFurnitureButton;
    std::shared_ptr<const Sprite> addItemButtonSprite;
    bool isButtonActive1 = false;
    bool isButtonActive2 = false;
    RaycastHit hit{};  // the last pickup ray, valid in the frame it was cast
    Handle<TestSave> testSave;

    // Raised after every pickup by the action button, whether or not there was room.
    static inline Event AddedItem;

    const std::vector<Handle<Slot>>& Slots() const { return slots; }

    void Start() override;
    void Update() override;

    // Stores a live item object by the stacking rule (`startingItem`, if given, is filled
    // first), then saves the file. Units that come from outside the backpack and the hand
    // are counted in the ledger under `ledgerReason` ("purchase", "reward", "pickup"); a
    // move within them passes none.
    AddResult AddItem(Item& itemToBeAdded, Item* startingItem = nullptr, std::string_view ledgerReason = {});
    // True if every entry would fit. Changes nothing.
    bool TryAddItems(const std::vector<RewardItems>& itemsToAdd) const;
    // True if `amount` units of `item`'s kind would fit. Changes nothing.
    bool HasSpaceForItem(const Item& item, int amount) const;

    // Bound to the backpack button: shows or hides the panel, then saves the file.
    void OpenInventory();
    // Bound to the controls that open and close the backpack: the look lock.
    void SwithRotateLock(bool isLock);
    // Closes the backpack for a panel that takes over the screen (shops, buyers): hides
    // it if it is shown and then releases its look lock, so the view is not left frozen.
    void CloseInventory();
    // The pickup button's action: takes the looked-at item into the backpack.
    void AddItemsClick();

    // Units by itemID in the slots and the hand: what the ledger checks.
    Ledger::ItemUnits HeldUnits() const;

    // The first slot that holds nothing; none when the backpack is full.
    Slot* FirstEmptySlot() const;

private:
    void SaveFile() const;
    std::function<void()> pickupAction_;  // made once at start, handed to the button every frame
};

}  // namespace kh
