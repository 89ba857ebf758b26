/*
 * Takes the last unit of the looked-at zone into the hand and later either puts it back or removes
 * it for good. Both triggers are static events that reach each enabled picker, so GetMaterial
 * decides by tag whether to act and UpdateState by takenUnit, the state that links the two. A
 * carried unit stays a hidden child of the zone and still counts there until UpdateState detaches
 * it.
 */
#include "construction/MaterialPicker2.h"

#include "construction/BuildingManager3.h"
#include "construction/ButtonShowMaterial.h"
#include "construction/ShopManager.h"
#include "inventory/Hand.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "player/ButtonVisibilityHelper.h"
#include "player/MyObjectTag.h"

namespace kh {

void MaterialPicker2::OnEnable() {
    BuildingManager3::buildt.Add(this, &MaterialPicker2::UpdateState);
    ButtonShowMaterial::onClickGet.Add(this, &MaterialPicker2::GetMaterial);
    subscribed_ = true;
}

void MaterialPicker2::OnDisable() { Unsubscribe(); }
void MaterialPicker2::OnDestroy() { Unsubscribe(); }

void MaterialPicker2::Unsubscribe() {
    // OnDisable and OnDestroy can both lead here; the flag makes the second call do nothing.
    if (!subscribed_) return;
    subscribed_ = false;
    BuildingManager3::buildt.Remove(this, &MaterialPicker2::UpdateState);
    ButtonShowMaterial::onClickGet.Remove(this, &MaterialPicker2::GetMaterial);
    Log::Info(kUnsubscribed);
}

void MaterialPicker2::PlayOnce(const std::shared_ptr<const AudioClip>& clip) {
    if (audioSource && clip) audioSource->PlayOneShot(clip);
}

void MaterialPicker2::GetMaterial() {
    Camera* camera = Camera::Main();
    if (!camera || !materialHold || !handTemplate) return;
    const Object& eye = camera->GetObject();
    RaycastHit hit{};
    if (!Physics::Raycast(eye.Position(), eye.Forward(), hit, kReach)) return;
    const auto* tag = hit.object->GetComponent<MyObjectTag>();
    if (!tag || tag->objectTag != myTag || Hand::IsBusy(materialHold.Get())) return;
    Object& zone = *hit.object;
    const int n = zone.ChildCount();
    if (n == 0) return;
    Object& copy = GetWorld().Instantiate(*handTemplate, materialHold.Get());
    copy.SetLocalPosition(positionMaterial);
    copy.SetLocalEulerAngles(rotationMaterial);
    copy.SetLocalScale(Vec3::One());
    copy.SetActive(true);
    PlayOnce(takeSound);
    // PlaceItems appends units layer by layer from the bottom, so the last child is taken rather
    // than one from under it. With 5 units, index 4 is hidden and the child count stays 5.
    Object* unit = zone.GetChild(n - 1);
    unit->SetActive(false);
    takenUnit = unit;
    if (replaceMat) {
        replaceMat->GetObject().SetActive(true);
        // A handle rather than the raw pointer goes into the listener: it tests empty if the unit
        // is gone by the time the button is pressed.
        Handle<Object> remembered = unit;
        replaceMat->onClick.AddListener([this, remembered] {
            if (remembered) ReturnMaterialToPlace(*remembered);
        });
    }
}

void MaterialPicker2::ReturnMaterialToPlace(Object& buildingMaterial) { StartRoutine(Kostil(&buildingMaterial)); }

Routine MaterialPicker2::Kostil(Handle<Object> buildingMaterial) {
    if (buildingMaterial) buildingMaterial->SetActive(true);
    takenUnit.Reset();
    if (materialHold && materialHold->ChildCount() > 0) GetWorld().Destroy(materialHold->GetChild(0));
    if (replaceMat) {
        replaceMat->GetObject().SetActive(false);
        replaceMat->onClick.RemoveAllListeners();
    }
    isButtonActive = false;
    PlayOnce(removeSound);
    // Destroy takes effect at the end of the frame, so the button state is reset only after this
    // wait, once the hand copy is gone.
    co_await NextFrame{};
    ButtonVisibilityHelper::ResetButton(universalButton.Get(), isButtonActive);
    ButtonVisibilityHelper::ResetLastTarget(isButtonActive);
}

void MaterialPicker2::UpdateState() {
    if (GetObject().ChildCount() == 0) return;
    if (replaceMat) {
        replaceMat->GetObject().SetActive(false);
        replaceMat->onClick.RemoveAllListeners();
    }
    Object* unit = takenUnit.Get();
    takenUnit.Reset();
    // Pickers whose zone supplied nothing stop here, as does one whose unit has been shown again.
    if (!unit || unit->ActiveSelf()) return;
    // Out of the zone now rather than at the end of the frame, so that the zone's count is
    // saved together with the module's progress: a quit before the next frame would
    // otherwise lay the installed unit out in the zone again.
    unit->Detach();
    GetWorld().Destroy(unit);
    if (shop) shop->UpdateItemCount(itemName);
}

}  // namespace kh
