#pragma once
// Keeps the held item across a restart in nine preference keys and puts it back at
// start: into the first empty slot when there is one, else into the hand.
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace kh {

class Inventory;
class Item;
class Object;
class SaveLoadInventory;

class TestSave : public Component {
public:
    KH_COMPONENT(TestSave)

    Handle<Inventory> inventory;
    std::vector<Handle<Item>> items;  // the item catalogue
    Handle<Object> holdTransform;
    Handle<SaveLoadInventory> inventorySave;

    // Raised when a held item was restored into the hand at start.
    static inline Event itemNotReturned;

    static constexpr std::string_view kBoolKey = "Bool";
    static constexpr std::string_view kIdKey = "ItemID";
    static constexpr std::string_view kCountKey = "ItemCount";
    static constexpr std::string_view kPositionKeys[3] = {"ItemPosX", "ItemPosY", "ItemPosZ"};
    static constexpr std::string_view kRotationKeys[3] = {"ItemRotX", "ItemRotY", "ItemRotZ"};

    // Writes the held item's kind, count and local pose, marked as still in the hand.
    void MyTestSave();
    // Marks the saved item as gone from the hand (put back, used, planted, placed).
    void Returned();
    // Sets "Bool" to 1 without writing it: the next backpack save commits it together
    // with the file that holds the item again (the put-back).
    static void ForgetHeld();
    // Called once by Inventory at start, after the backpack file was loaded.
    void MyTestLoad();

private:
    void CommitWithBackpack();
    Routine SaveBackpackThenForget();
    static void DeleteKeys();
};

}  // namespace kh
