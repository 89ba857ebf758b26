#pragma once
// Every carriable object and every catalogue template carries an Item: its kind, its
// stack and what the backpack and the shops show of it.
#include <memory>
#include <string>

#include "platform/base/Math.h"
#include "platform/core/Component.h"

namespace kh {

class Sprite;

class Item : public Component {
public:
    KH_COMPONENT(Item)

    int itemID = 0;  // the template's index in the item catalogue
    std::shared_ptr<const Sprite> itemSprite;
    int amountInStack = 1;
    int maxStackSize = 1000;  // at least 1
    int cost = 100;           // price of one unit in the item shop
    std::string itemType;     // "NonRemovable", "Needs" or free
    std::string itemName;
    std::string itemDescription;
    Vec3 positionItem{};  // local pose at the hold point
    Vec3 rotationItem{};  // Euler degrees

    static constexpr const char* kNonRemovable = "NonRemovable";
    // The most units any stack may hold, whatever its maxStackSize: the backpack itself
    // stores a rest above maxStackSize in one slot, so that is no limit for a saved
    // amount, but this keeps two stacks' sum inside an int.
    static constexpr int kMaxAmount = 1'000'000'000;

    bool IsFull() const { return amountInStack >= maxStackSize; }
    int FreeRoom() const { return IsFull() ? 0 : maxStackSize - amountInStack; }

    // How the object takes part in physics.
    struct PhysicsFlags {
        bool kinematic = false;
        bool trigger = false;
    };
    PhysicsFlags Flags() const;
    void SetFlags(PhysicsFlags flags);
    // In a slot or in the hand an item neither falls nor pushes: kinematic and a trigger.
    void MakeStored() { SetFlags({true, true}); }
    // Thrown into the world: dynamic and solid again.
    void MakeLoose() { SetFlags({false, false}); }
};

}  // namespace kh
