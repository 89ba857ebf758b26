/*
 * Carries pieces from a pile one at a time, with the saved count of used pieces doubling as the
 * index of the next one. A pickup hides that piece and puts a copy in the hand. The carry then
 * ends either in ReturnMaterialToPlace, which shows the piece again and leaves the count alone, or
 * in UseMaterial, which drops the copy and advances the count. The building manager is given this
 * picker for the length of the carry. Start must run first, since it restores the count and
 * connects the buttons.
 */
#include "construction/MaterialPicker.h"

#include "construction/BuildingManager.h"
#include "construction/SavedCounter.h"
#include "inventory/Hand.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "player/ButtonVisibilityHelper.h"

namespace kh {

void MaterialPicker::Start() {
    // Clamped to the list size, so the loop below cannot index past the pieces; with 5 saved,
    // pieces 0 to 4 are hidden.
    currentMaterialIndex_ = SavedCounter::ReadOrZero(instanceSaveKey, QuantityMaterial());
    for (int i = 0; i < currentMaterialIndex_; ++i)
        if (buildingMaterials[size_t(i)]) buildingMaterials[size_t(i)]->SetActive(false);
    // Without the key test, a picker with an empty list and nothing saved would match as 0 == 0
    // and destroy the pile.
    if (PreferenceStore::HasKey(instanceSaveKey) && currentMaterialIndex_ == QuantityMaterial()) DestroyBuildingObject();
    if (takeMaterialButton) takeMaterialButton->onClick.AddListener(this, &MaterialPicker::HandleMaterialPickup);
    if (removeMaterialButton) removeMaterialButton->onClick.AddListener(this, &MaterialPicker::HandleMaterialReturn);
    objectTransform = &GetObject();
}

Object* MaterialPicker::CurrentPiece() const {
    return currentMaterialIndex_ < QuantityMaterial() ? buildingMaterials[size_t(currentMaterialIndex_)].Get() : nullptr;
}

void MaterialPicker::PlayOnce(const std::shared_ptr<const AudioClip>& clip) {
    if (audioSource && clip) audioSource->PlayOneShot(clip);
}

void MaterialPicker::Update() {
    if (heldMaterial && playerTransform &&
        (playerTransform->Position() - GetObject().Position()).Length() > maxDistance)
        ReturnMaterialToPlace(CurrentPiece());
    const Object* hold = materialHoldPosition.Get();
    const std::string& tag = parentTag;
    ButtonVisibilityHelper::ShowButton(
        maxDistanceRay, [hold, &tag](const RaycastHit& hit) { return hit.object->CompareTag(tag) && !Hand::IsBusy(hold); },
        takeMaterialButton.Get(), isButtonActive);
}

void MaterialPicker::HandleMaterialPickup() {
    Camera* camera = Camera::Main();
    if (!camera) return;
    const Object& eye = camera->GetObject();
    RaycastHit hit{};
    if (!Physics::Raycast(eye.Position(), eye.Forward(), hit, maxDistanceRay)) return;
    Object* piece = CurrentPiece();
    if (heldMaterial || !piece || Hand::IsBusy(materialHoldPosition.Get()) || !hit.object->CompareTag(parentTag))
        return;
    MoveMaterialToPlayer(*piece);
    PlayOnce(takeSound);
    if (buildingManager) buildingManager->SetStroyInstance(this);
    if (removeMaterialButton) removeMaterialButton->GetObject().SetActive(true);
    if (takeMaterialButton) takeMaterialButton->GetObject().SetActive(false);
}

void MaterialPicker::MoveMaterialToPlayer(Object& material) {
    // Hidden rather than destroyed, so the original can be shown again on return. The copy is
    // activated explicitly because its source was just switched off.
    material.SetActive(false);
    Object& hold = *materialHoldPosition;
    Object& copy = GetWorld().Instantiate(material, hold.Position(), Quat{}, &hold);
    copy.SetLocalPosition(positionMaterial);
    copy.SetLocalEulerAngles(rotationMaterial);
    copy.SetActive(true);
    heldMaterial = &copy;
}

void MaterialPicker::HandleMaterialReturn() {
    if (heldMaterial) ReturnMaterialToPlace(CurrentPiece());
}

void MaterialPicker::ReturnMaterialToPlace(Object* piece) {
    if (piece) piece->SetActive(true);
    if (heldMaterial) GetWorld().Destroy(heldMaterial.Get());
    heldMaterial.Reset();
    if (removeMaterialButton) removeMaterialButton->GetObject().SetActive(false);
    if (buildingManager) buildingManager->SetStroyInstance(nullptr);
    isButtonActive = false;
    PlayOnce(removeSound);
}

void MaterialPicker::UseMaterial() {
    if (!heldMaterial) return;
    GetWorld().Destroy(heldMaterial.Get());
    heldMaterial.Reset();
    if (buildingManager) buildingManager->SetStroyInstance(nullptr);
    if (removeMaterialButton) removeMaterialButton->GetObject().SetActive(false);
    if (currentMaterialIndex_ >= QuantityMaterial()) return;
    // With a list of 12, the last piece takes the count from 11 to 12, and CurrentPiece gives null
    // from then on. The count is written at once, so a quit does not bring the used piece back.
    ++currentMaterialIndex_;
    PreferenceStore::SetInt(instanceSaveKey, currentMaterialIndex_);
    PreferenceStore::Save();
    if (currentMaterialIndex_ == QuantityMaterial()) DestroyBuildingObject();
}

void MaterialPicker::DestroyBuildingObject() {
    if (Object* pile = GetWorld().FindWithTag(parentTag)) GetWorld().Destroy(pile);
}

}  // namespace kh
