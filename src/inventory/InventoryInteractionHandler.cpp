/*
 * Offers to put the held item back into the backpack and does so on a click. Events from
 * DragAndDrop and TestSave lead to OfferPutBack, which shows the button if the hand holds an item.
 * The click checks for room, passes the stack to the inventory, hides both buttons and raises
 * returned.
 */
#include "inventory/InventoryInteractionHandler.h"

#include "inventory/DragAndDrop.h"
#include "inventory/Hand.h"
#include "inventory/Inventory.h"
#include "inventory/Item.h"
#include "inventory/TestSave.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "player/MessageManager.h"

namespace kh {
namespace {

constexpr const char* kNoRoomToReturn = "Недостаточно места в рюкзаке, чтобы вернуть предмет";

// The listeners go too, because OfferPutBack adds its own each time it shows the button.
void HideButton(const Handle<Button>& button) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->GetObject().SetActive(false);
}

}  // namespace

void InventoryInteractionHandler::OnEnable() {
    DragAndDrop::itemDragged.Add(this, &InventoryInteractionHandler::OfferPutBack);
    TestSave::itemNotReturned.Add(this, &InventoryInteractionHandler::OfferPutBack);
}

void InventoryInteractionHandler::OnDisable() {
    DragAndDrop::itemDragged.Remove(this, &InventoryInteractionHandler::OfferPutBack);
    TestSave::itemNotReturned.Remove(this, &InventoryInteractionHandler::OfferPutBack);
}

void InventoryInteractionHandler::OfferPutBack() {
    if (!Hand::HeldItem(holdTransform.Get())) return;
    if (removeButton) {
        removeButton->onClick.AddListener(this, &InventoryInteractionHandler::RemoveItemFromHand);
        removeButton->GetObject().SetActive(true);
    }
    if (tSave) tSave->MyTestSave();
}

void InventoryInteractionHandler::RemoveItemFromHand() {
    Item* held = Hand::HeldItem(holdTransform.Get());
    if (!held || !inventory) return;
    // Asked before anything changes, so a refusal leaves the item in the hand and its saved state
    // alone.
    if (!inventory->TryAddItems({RewardItems{held, held->amountInStack}})) {
        MessageManager::DisplayStaticMessage(kNoRoomToReturn, 3.0f);
        return;
    }
    // "Bool" goes into the same commit as the file that lists the item again.
    TestSave::ForgetHeld();
    inventory->AddItem(*held, nullptr);
    // Even if the whole stack was merged away, its object lives until the frame ends, so held can
    // still be used here.
    held->GetObject().SetLocalScale(Vec3::One());
    HideButton(removeButton);
    HideButton(useButton);
    if (tSave) tSave->Returned();
    if (useButton) useButton->SetCaption("");
    returned.Raise();
}

}  // namespace kh
