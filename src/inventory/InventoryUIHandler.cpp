/*
 * Shows the name and description of the item in a touched slot of the open backpack, and hides
 * them when an empty slot is touched or DragAndDrop calls ClearText.
 */
#include "inventory/InventoryUIHandler.h"

#include "inventory/Item.h"
#include "inventory/Slot.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace kh {

void InventoryUIHandler::Update() {
    if (!inventoryPanel || !inventoryPanel->ActiveInHierarchy() || Input::TouchCount() == 0) return;
    const Touch touch = Input::GetTouch(0);
    // Later phases are ignored, so moving the finger over other slots does not change the text.
    if (touch.phase != TouchPhase::Began) return;
    Slot* slot = Slot::AtScreenPoint(touch.position, raycaster.Get());
    // A touch that hits no slot leaves the shown text as it was.
    if (!slot) return;
    Item* item = slot->StoredItem();
    if (!item) {
        ClearText();
        return;
    }
    if (itemNameText) itemNameText->text = item->itemName;
    if (itemDescriptionText) itemDescriptionText->text = item->itemDescription;
    if (info) info->SetActive(true);
}

void InventoryUIHandler::ClearText() {
    if (itemNameText) itemNameText->text.clear();
    if (itemDescriptionText) itemDescriptionText->text.clear();
    if (info) info->SetActive(false);
}

}  // namespace kh
