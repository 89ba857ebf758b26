/*
 * Follows the first finger over the open backpack and moves the item it picked up. Update notes
 * the slot where the touch began, shows a see-through copy of its picture while the finger moves,
 * and hands the release to EndDrag, which chooses between slot, bin and hand. The item stays in
 * its slot until a drop takes it, so a release elsewhere leaves the slots unchanged. curentSlot
 * carries the source slot from one touch phase to the next and is reset at the end.
 */
#include "inventory/DragAndDrop.h"

#include "furnishing/FurnitureItem.h"
#include "inventory/Hand.h"
#include "inventory/Inventory.h"
#include "inventory/InventoryUIHandler.h"
#include "inventory/Item.h"
#include "inventory/SaveLoadInventory.h"
#include "inventory/Slot.h"
#include "platform/core/Ledger.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/MessageManager.h"

namespace kh {
namespace {

constexpr const char* kCannotThrow = "Этот предмет нельзя выкинуть";
constexpr const char* kHandBusy = "В руках уже что-то есть";

bool Contains(const Handle<RectTransform>& area, Vec2 screenPoint) {
    return area && area->GetObject().ActiveInHierarchy() && area->ContainsScreenPoint(screenPoint);
}

}  // namespace

void DragAndDrop::Start() {
    if (inventory) uIHandler = inventory->GetObject().GetComponent<InventoryUIHandler>();
}

void DragAndDrop::Update() {
    if (!inventoryPanel || !inventoryPanel->ActiveInHierarchy() || Input::TouchCount() == 0) return;
    const Touch touch = Input::GetTouch(0);
    MoveFollowImage(touch.position);
    switch (touch.phase) {
        case TouchPhase::Began:
            curentSlot = Slot::AtScreenPoint(touch.position, raycaster.Get());
            break;
        case TouchPhase::Moved:
            // The picture appears only once the finger moves, so a plain tap on a slot shows none.
            if (curentSlot && curentSlot->StoredItem() && followMouseImage) {
                if (auto* slotImage = curentSlot->GetObject().GetComponent<Image>())
                    followMouseImage->sprite = slotImage->sprite;
                followMouseImage->color = Color(1, 1, 1, kFollowOpacity);
            }
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            // A cancelled touch drops the item at its last position, just like a lifted finger.
            EndDrag(touch.position);
            break;
        case TouchPhase::Stationary:
            break;
    }
}

void DragAndDrop::EndDrag(Vec2 screenPoint) {
    Slot* from = curentSlot.Get();
    Item* dragged = from ? from->StoredItem() : nullptr;
    if (dragged) {
        curentSlotsItem = dragged;
        Slot* target = Slot::AtScreenPoint(screenPoint, raycaster.Get());
        // A slot wins over the bin and the hand where they overlap; the item's own slot does not
        // count as a target.
        if (target && target != from)
            DropOnSlot(*from, *dragged, *target);
        else if (Contains(trashPanel, screenPoint))
            DropInBin(*from, *dragged);
        else if (Contains(holdPanel, screenPoint))
            DropInHand(*from, *dragged);
    }
    curentSlot.Reset();
    if (followMouseImage) {
        followMouseImage->sprite = nullptr;
        followMouseImage->color = Color::Clear();
    }
    if (inventorySave) inventorySave->Save();
}

// Chooses between move, merge and swap. With a stack limit of 10, dragging 5 units onto 8 of the
// same kind fills the target to 10 and leaves 3 to place; dropping onto a full stack or another
// kind swaps the two.
void DragAndDrop::DropOnSlot(Slot& from, Item& dragged, Slot& target) {
    Item* there = target.StoredItem();
    if (!there) {
        target.Store(dragged);
        from.slotsItem.Reset();
        return;
    }
    if (there->itemID != dragged.itemID || there->IsFull()) {
        target.Store(dragged);
        from.Store(*there);
        return;
    }
    // The merge fills `there` first; what does not fit goes to the first empty slot or,
    // with none, stays here. A stack merged away or moved on no longer counts for `from`.
    if (inventory) inventory->AddItem(dragged, there);
}

void DragAndDrop::DropInBin(Slot& from, Item& dragged) {
    Object& object = dragged.GetObject();
    if (auto* furniture = object.GetComponent<FurnitureItem>()) {
        if (auto* renderer = object.GetComponent<MeshRenderer>()) renderer->SetSharedMaterial(furniture->defaultMaterial);
        object.SetLayer(0);
    }
    if (dragged.itemType == Item::kNonRemovable) {
        MessageManager::DisplayStaticMessage(kCannotThrow, 5.0f);
        return;
    }
    if (player) {
        // The units are booked as a loss: throwing away a stack of 4 counts as -4.
        Ledger::Items(dragged.itemID, -dragged.amountInStack, "bin");
        from.DropItem(*player);
    }
    ClearInfo();
}

void DragAndDrop::DropInHand(Slot& from, Item& dragged) {
    // Without a hold point IsBusy is false, hence the second check before Take.
    if (Hand::IsBusy(holdTransform.Get())) {
        MessageManager::DisplayStaticMessage(kHandBusy, 5.0f);
    } else if (holdTransform) {
        Hand::Take(dragged, *holdTransform, dragged.positionItem, dragged.rotationItem);
        from.slotsItem.Reset();
        // InventoryInteractionHandler looks for the item under the hold point, so it must hang
        // there before the event is raised.
        itemDragged.Raise();
    }
    ClearInfo();
}

void DragAndDrop::ClearInfo() {
    if (uIHandler) uIHandler->ClearText();
}

void DragAndDrop::MoveFollowImage(Vec2 screenPoint) {
    if (!followMouseImage) return;
    if (auto* rect = followMouseImage->GetObject().GetComponent<RectTransform>()) rect->SetScreenPosition(screenPoint);
}

}  // namespace kh
