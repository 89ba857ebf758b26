/*
 * Offers the button for taking material while the camera looks at a stocked box and the hand is
 * free. Update casts a ray from the camera, remembers the picker and item name of the object it
 * hits, and hands the showing condition to ButtonVisibilityHelper; a press ends in GetMaterial,
 * which raises onClickGet.
 */
#include "construction/ButtonShowMaterial.h"

#include "construction/MaterialPicker2.h"
#include "inventory/Hand.h"
#include "platform/core/Object.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/ButtonVisibilityHelper.h"

namespace kh {

void ButtonShowMaterial::Update() {
    Camera* camera = Camera::Main();
    if (!camera) return;
    const Object& eye = camera->GetObject();
    RaycastHit hit{};
    if (Physics::Raycast(eye.Position(), eye.Forward(), hit, kReach)) {
        // The component lookup and the name are refreshed only when the ray moves to another
        // object.
        if (!(lastHitObject == hit.object)) {
            lastHitObject = hit.object;
            currentMaterialPicker = hit.object->GetComponent<MaterialPicker2>();
            item_name = currentMaterialPicker ? currentMaterialPicker->ItemName() : std::string();
        }
    } else {
        lastHitObject.Reset();
        currentMaterialPicker.Reset();
    }
    const Object* hold = materialHold.Get();
    auto condition = [hold](const RaycastHit& h) {
        // A box with no children left has nothing to take, so it gets no button.
        return h.object->CompareTag("MatBox") && !Hand::IsBusy(hold) && h.object->ChildCount() > 0;
    };
    ButtonVisibilityHelper::ShowButton(*this, kReach, condition, universalButton.Get(), isButtonActive,
                                       [this] { GetMaterial(); }, kCaption, spriteButton, panelInfo.Get(), text.Get(),
                                       item_name);
}

void ButtonShowMaterial::GetMaterial() {
    if (onClickGet.Count() > 0) onClickGet.Raise();
}

}  // namespace kh
