#pragma once
// One slot element of the backpack panel. Child 0 is the count label; child 1, when
// present, is the stored item's object, kept inactive. `slotsItem` mirrors child 1.
#include <memory>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Canvas;
class Item;
class Sprite;
class Text;
class Object;

class Slot : public Component {
public:
    KH_COMPONENT(Slot)

    Handle<Item> slotsItem;
    std::shared_ptr<const Sprite> defaultSprite;  // the slot's own picture, taken at start
    Handle<Text> amountText;

    // Takes the empty look and the count label; called by Inventory at start (and by
    // AddSlots for a slot added later).
    void CustomStart();
    // The per-frame refresh of `slotsItem`, the picture and the count label.
    void CheckForItem();
    // Throws the stored item into the world 2 units in front of `player`, clear of the ground.
    void DropItem(Object& player);
    // Destroys the stored item's object, if any.
    void RemoveItem();

    // The stored item, as long as it still is this slot's child 1 and is not about to be
    // destroyed: a stack merged away this frame no longer counts.
    Item* StoredItem() const;
    // Stores `item`'s object here as child 1, inactive.
    void Store(Item& item);

    // The topmost slot element under a screen point on `canvas` (any canvas when none).
    static Slot* AtScreenPoint(Vec2 screenPoint, const Canvas* canvas);

private:
    void ShowAmount(int amount);
    int shownAmount_ = -1;  // what the label shows, so a frame without change costs nothing
};

}  // namespace kh
