#include "inventory/Slot.h"

#include <string>

#include "inventory/Item.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace kh {

void Slot::CustomStart() {
    if (auto* image = GetObject().GetComponent<Image>()) defaultSprite = image->sprite;
    Object* label = GetObject().ChildCount() > 0 ? GetObject().GetChild(0) : nullptr;
    amountText = label ? label->GetComponent<Text>() : nullptr;
    shownAmount_ = -1;
    ShowAmount(0);
}

void Slot::CheckForItem() {
    Object& element = GetObject();
    Item* item = element.ChildCount() >= 2 ? element.GetChild(1)->GetComponent<Item>() : nullptr;
    slotsItem = item;
    if (auto* image = element.GetComponent<Image>()) image->sprite = item ? item->itemSprite : defaultSprite;
    ShowAmount(item ? item->amountInStack : 0);
}

void Slot::ShowAmount(int amount) {
    int shown = amount > 1 ? amount : 0;
    if (shown == shownAmount_) return;
    shownAmount_ = shown;
    if (amountText) amountText->text = shown > 0 ? std::to_string(shown) : std::string();
}

void Slot::DropItem(Object& player) {
    Item* item = StoredItem();
    if (!item) return;
    Object& object = item->GetObject();
    object.SetParent(nullptr);
    object.SetActive(true);
    // In front of the player's feet, lifted clear of the ground: on a slope that point lies
    // inside the hill, and an item put there falls out of the world.
    object.SetPosition(Physics::DropPoint(object, player.Position() + player.Forward() * 2.0f));
    item->MakeLoose();
    slotsItem.Reset();
}

void Slot::RemoveItem() {
    if (Item* item = StoredItem()) GetWorld().Destroy(&item->GetObject());
}

Item* Slot::StoredItem() const {
    Item* item = slotsItem.Get();
    if (!item) return nullptr;
    const Object& object = item->GetObject();
    const Object& element = GetObject();
    bool inPlace = element.ChildCount() >= 2 && element.GetChild(1) == &object;
    return inPlace && !object.IsDestroyRequested() ? item : nullptr;
}

void Slot::Store(Item& item) {
    Object& object = item.GetObject();
    object.SetParent(&GetObject(), false);
    // Right after the count label: a stack taken out this frame is still a child until the
    // frame ends, and must not hide the new one from the slot.
    object.SetSiblingIndex(1);
    object.SetActive(false);
    slotsItem = &item;
}

Slot* Slot::AtScreenPoint(Vec2 screenPoint, const Canvas* canvas) {
    UiSystem* ui = UiSystem::Current();
    if (!ui) return nullptr;
    for (Object* element : ui->RaycastAll(screenPoint, canvas))
        if (auto* slot = element->GetComponent<Slot>()) return slot;
    return nullptr;
}

}  // namespace kh
