#pragma once
// The backpack's info panel: name and description of the slot a touch begins on.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Canvas;
class Inventory;
class Object;
class Text;

class InventoryUIHandler : public Component {
public:
    KH_COMPONENT(InventoryUIHandler)

    Handle<Object> inventoryPanel;
    Handle<Inventory> inventory;
    Handle<Text> itemNameText;
    Handle<Text> itemDescriptionText;
    Handle<Canvas> raycaster;  // the backpack's canvas
    Handle<Object> info;  // the info panel

    void Update() override;
    // Both labels emptied, the info panel hidden.
    void ClearText();
};

}  // namespace kh
