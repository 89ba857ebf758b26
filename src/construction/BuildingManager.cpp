/*
 * Walks a construction through its elements in order, one carried piece for each.
 * currentMaterialIndex, restored from the saved counter, marks the next element, and those below
 * it are installed. While a matching piece is in the hand the next element is a transparent ghost,
 * with heldMaterial keeping its own surface. The put button leads to CheckDistanceAndActivate,
 * which uses up the piece, gives the surface back and saves the advanced index.
 */
#include "construction/BuildingManager.h"

#include "construction/MaterialPicker.h"
#include "construction/MaterialTag.h"
#include "construction/SavedCounter.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiFeedback.h"
#include "player/ButtonVisibilityHelper.h"

namespace kh {

void BuildingManager::Start() {
    currentMaterialIndex = SavedCounter::ReadOrZero(saveKey, ElementCount());
    // With 2 saved out of 5, elements 0 and 1 are shown and index 2 is the next to build.
    for (int i = 0; i < currentMaterialIndex; ++i)
        if (constructionElements[size_t(i)]) constructionElements[size_t(i)]->SetActive(true);
    CheckIsBuilt();
}

bool BuildingManager::CheckIsBuilt() {
    IsConstructionComplete = SavedCounter::ReadOrZero(saveKey, ElementCount()) >= ElementCount();
    return IsConstructionComplete;
}

void BuildingManager::SetStroyInstance(MaterialPicker* materialInstance) { materialPicker = materialInstance; }

bool BuildingManager::HasChildElements() const { return materialHold && materialHold->ChildCount() > 0; }

// Null means either that the index has passed the last element or that the slot is unset; Update
// stops on both.
Object* BuildingManager::NextElement() const {
    return currentMaterialIndex < ElementCount() ? constructionElements[size_t(currentMaterialIndex)].Get() : nullptr;
}

bool BuildingManager::LooksAtNextElement(float reach) const {
    Camera* camera = Camera::Main();
    if (!camera) return false;
    const Object& eye = camera->GetObject();
    RaycastHit hit{};
    return Physics::Raycast(eye.Position(), eye.Forward(), hit, reach) && hit.object == NextElement();
}

void BuildingManager::Update() {
    if (!NextElement()) return;
    CheckAndUpdateState(HasChildElements(), isHandlingChildElement, [this] { HandleChildElement(); });
    CheckAndUpdateState(!HasChildElements(), isDeactivatingMaterial, [this] { DeactivateCurrentMaterial(); });
    if (!HasChildElements()) return;
    const Object* next = NextElement();
    ButtonVisibilityHelper::ShowButton(
        maxDistanceRay, [next](const RaycastHit& hit) { return hit.object == next; }, putMaterialButton.Get(),
        isButtonActive);
}

void BuildingManager::UpdateHeldMaterial() {
    Object* next = NextElement();
    auto* renderer = next ? next->GetComponent<MeshRenderer>() : nullptr;
    // Captured only while heldMaterial is empty. A second capture, after the ghost surface is on,
    // would store the transparent material as the element's own.
    if (renderer && !heldMaterial) heldMaterial = renderer->SharedMaterial();
}

void BuildingManager::HandleChildElement() {
    // Must come before ActivateMaterial, which overwrites the renderer's surface.
    UpdateHeldMaterial();
    Object* carried = HeldObject(materialHold.Get());
    Object* next = NextElement();
    if (carried && next && carried->Tag() == next->Tag()) ActivateMaterial();
}

void BuildingManager::ActivateMaterial() {
    Object* next = NextElement();
    next->SetActive(true);
    if (putMaterialButton) putMaterialButton->onClick.AddListener(this, &BuildingManager::CheckDistanceAndActivate);
    if (auto* renderer = next->GetComponent<MeshRenderer>()) renderer->SetSharedMaterial(transparentMaterial);
}

void BuildingManager::DeactivateCurrentMaterial() {
    Object* next = NextElement();
    if (!next) return;
    next->SetActive(false);
    // An empty heldMaterial means no surface was captured, so there is nothing to put back.
    if (!heldMaterial) return;
    if (auto* renderer = next->GetComponent<MeshRenderer>()) renderer->SetSharedMaterial(heldMaterial);
    heldMaterial.reset();
    if (putMaterialButton) {
        putMaterialButton->GetObject().SetActive(false);
        putMaterialButton->onClick.RemoveListener(this, &BuildingManager::CheckDistanceAndActivate);
    }
}

void BuildingManager::CheckDistanceAndActivate() {
    // Tested again at the press, because the hand or the aim may have changed since the button
    // appeared.
    if (!HasChildElements() || !LooksAtNextElement(maxDistanceRay)) return;
    if (!materialPicker) {
        Log::Error("BuildingManager '" + GetObject().Name() + "': no picker holds the piece in hand.");
        return;
    }
    materialPicker->UseMaterial();
    if (audioSource && useSound) audioSource->PlayOneShot(useSound);
    UiFeedback::Play(Feedback::Install);
    Object* next = NextElement();
    next->SetActive(true);
    if (auto* renderer = next->GetComponent<MeshRenderer>(); renderer && heldMaterial)
        renderer->SetSharedMaterial(heldMaterial);
    // Emptied so that the following element's surface can be captured; otherwise that element
    // would be given this one's.
    heldMaterial.reset();
    ++currentMaterialIndex;
    // With 3 elements the last install moves the index from 2 to 3. NextElement is then null and
    // Update no longer reaches ShowButton, so the button flag is cleared here.
    if (currentMaterialIndex >= ElementCount()) {
        IsConstructionComplete = true;
        isButtonActive = false;
    }
    PreferenceStore::SetInt(saveKey, currentMaterialIndex);
    PreferenceStore::Save();
    if (putMaterialButton) {
        putMaterialButton->GetObject().SetActive(false);
        // Pairs with the AddListener in ActivateMaterial; a listener left behind would add up with
        // the next ghost's, and one press would install twice.
        putMaterialButton->onClick.RemoveListener(this, &BuildingManager::CheckDistanceAndActivate);
    }
}

}  // namespace kh
