#pragma once
// Drag and drop in the open backpack, first finger only: between slots (move, swap,
// merge), onto the bin (throw away) and onto the hand (hold). The file is saved at the
// end of every drag.
#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace kh {

class Canvas;
class Image;
class Inventory;
class InventoryUIHandler;
class Item;
class Object;
class RectTransform;
class SaveLoadInventory;
class Slot;

class DragAndDrop : public Component {
public:
    KH_COMPONENT(DragAndDrop)

    static constexpr float kFollowOpacity = 0.6f;

    Handle<Object> inventoryPanel;  // drags work only while it is shown
    Handle<Inventory> inventory;
    Handle<Image> followMouseImage;
    Handle<Canvas> raycaster;          // the backpack's canvas: slots are looked up on it
    Handle<RectTransform> trashPanel;  // the bin area
    Handle<RectTransform> holdPanel;   // the hand area
    Handle<Object> player;             // a thrown item lands 2 units in front of it
    Handle<Object> holdTransform;      // the hold point
    Handle<SaveLoadInventory> inventorySave;

    // Raised after an item was put into the hand by a drag.
    static inline Event itemDragged;

    Handle<Slot> curentSlot;       // the slot under the finger when the touch began
    Handle<Item> curentSlotsItem;  // the item being dragged
    Handle<InventoryUIHandler> uIHandler;

    void Start() override;
    void Update() override;

private:
    void EndDrag(Vec2 screenPoint);
    void DropOnSlot(Slot& from, Item& dragged, Slot& target);
    void DropInBin(Slot& from, Item& dragged);
    void DropInHand(Slot& from, Item& dragged);
    void ClearInfo();
    void MoveFollowImage(Vec2 screenPoint);
};

}  // namespace kh
