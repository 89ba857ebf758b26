#include "inventory/Hand.h"

#include "furnishing/FurnitureItem.h"
#include "furnishing/SwithLamp.h"
#include "inventory/Item.h"
#include "platform/core/Object.h"
#include "platform/physics/Physics.h"

namespace kh {

bool Hand::IsBusy(const Object* holdPoint) { return holdPoint && holdPoint->ChildCount() > 0; }

Item* Hand::HeldItem(const Object* holdPoint) {
    if (!IsBusy(holdPoint)) return nullptr;
    const Object* carried = holdPoint->GetChild(0);
    // A stack merged into the backpack stays under the hold point until the frame ends;
    // putting it back twice would count its units twice.
    return carried->IsDestroyRequested() ? nullptr : carried->GetComponent<Item>();
}

void Hand::Take(Item& item, Object& holdPoint, Vec3 localPosition, Vec3 localEulerAngles) {
    Object& object = item.GetObject();
    if (auto* furniture = object.GetComponent<FurnitureItem>()) {
        object.SetLayer(kIgnoreRaycastLayer);
        if (furniture->furnitureTag == FurnitureItem::kLampTag) {
            SwithLamp::DisableChildObject(object);
            SwithLamp::DisableEmission(object);
        }
    }
    object.SetParent(&holdPoint, false);
    object.SetLocalPosition(localPosition);
    object.SetLocalRotation(Quat::Euler(localEulerAngles));
    object.SetLocalScale(Vec3::One());
    object.SetActive(true);
}

}  // namespace kh
