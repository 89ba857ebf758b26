#pragma once
// A volume that puts the held item back into the backpack when the player walks in;
// shops and buyers call Return() before their panels open.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Button;
class Collider;
class Inventory;
class Object;
class TestSave;

class ReturnItemTrigger : public Component {
public:
    KH_COMPONENT(ReturnItemTrigger)

    // Wired in the scene like the put-back button's; Return() goes through the scene's
    // InventoryInteractionHandler instead.
    Handle<Object> holdTransform;
    Handle<Inventory> inventory;
    Handle<TestSave> tSave;
    Handle<Button> removeButton;
    Handle<Button> useButton;

    void OnTriggerEnter(Collider& other) override;
    void Return();
};

}  // namespace kh
