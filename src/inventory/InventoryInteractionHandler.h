#pragma once
// The hand's put-back button: shown whenever an item comes into the hand, it returns
// the held stack to the backpack if it fits.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace kh {

class Button;
class Inventory;
class Object;
class TestSave;

class InventoryInteractionHandler : public Component {
public:
    KH_COMPONENT(InventoryInteractionHandler)

    Handle<Button> removeButton;  // put back
    Handle<Button> useButton;     // eat or drink; wired by the needs
    Handle<Object> holdTransform;
    Handle<Inventory> inventory;
    Handle<TestSave> tSave;

    // Raised after the held item went back into the backpack.
    static inline Event returned;

    void OnEnable() override;
    void OnDisable() override;

    // Puts the held item back into the backpack, or says there is no room.
    void RemoveItemFromHand();

private:
    void OfferPutBack();
};

}  // namespace kh
