/*
 * Builds elements in order from a stack in the hand, taking one unit for each. It acts only on the
 * ShowButtonBuilding2 events it subscribes to while enabled: one shows the next element as a
 * ghost, one hides it and one installs it. currentMaterialIndex names the next element, and
 * heldMaterial keeps that element's surface while the ghost is up. After an install the stack
 * either feeds the next ghost or, once empty, is removed from the hand.
 */
#include "construction/BuildingManager2.h"

#include "construction/MaterialTag.h"
#include "construction/SavedCounter.h"
#include "construction/ShowButtonBuilding2.h"
#include "inventory/Hand.h"
#include "inventory/Item.h"
#include "inventory/TestSave.h"
#include "platform/base/KillPoints.h"
#include "platform/base/Log.h"
#include "platform/core/Ledger.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiFeedback.h"
#include "player/ButtonVisibilityHelper.h"

namespace kh {

void BuildingManager2::OnEnable() {
    ShowButtonBuilding2::HandleElementInv.Add(this, &BuildingManager2::HandleChildElement);
    ShowButtonBuilding2::DeactivateMaterialInv.Add(this, &BuildingManager2::DeactivateCurrentMaterial);
    ShowButtonBuilding2::BuildingClickInv.Add(this, &BuildingManager2::CheckDistanceAndActivate);
}

void BuildingManager2::OnDisable() {
    ShowButtonBuilding2::HandleElementInv.Remove(this, &BuildingManager2::HandleChildElement);
    ShowButtonBuilding2::DeactivateMaterialInv.Remove(this, &BuildingManager2::DeactivateCurrentMaterial);
    ShowButtonBuilding2::BuildingClickInv.Remove(this, &BuildingManager2::CheckDistanceAndActivate);
}

void BuildingManager2::Start() {
    currentMaterialIndex = SavedCounter::ReadOrZero(saveKey, ElementCount());
    // A saved 3 shows elements 0 to 2 and leaves element 3 as the next.
    for (int i = 0; i < currentMaterialIndex; ++i)
        if (constructionElements[size_t(i)]) constructionElements[size_t(i)]->SetActive(true);
}

Object* BuildingManager2::NextElement() const {
    return currentMaterialIndex < ElementCount() ? constructionElements[size_t(currentMaterialIndex)].Get() : nullptr;
}

void BuildingManager2::RestoreHeldMaterial(Object& element) {
    // Empty when no surface was captured, and then the element keeps the one it has. Resetting
    // afterwards frees the slot for the next element.
    if (!heldMaterial) return;
    if (auto* renderer = element.GetComponent<MeshRenderer>()) renderer->SetSharedMaterial(heldMaterial);
    heldMaterial.reset();
}

void BuildingManager2::HandleChildElement() {
    Object* next = NextElement();
    if (!next) return;
    auto* renderer = next->GetComponent<MeshRenderer>();
    // Taken before the transparent material goes on, and not repeated while one is held, since a
    // repeated call would read the ghost's surface.
    if (renderer && !heldMaterial) heldMaterial = renderer->SharedMaterial();
    const std::string* carried = MaterialTagOf(HeldObject(materialHold.Get()));
    const std::string* needed = MaterialTagOf(next);
    // The tags are compared as text; a missing tag on either side counts as no match.
    if (!carried || !needed || *carried != *needed) return;
    next->SetActive(true);
    if (renderer) renderer->SetSharedMaterial(transparentMaterial);
}

void BuildingManager2::DeactivateCurrentMaterial() {
    Object* next = NextElement();
    if (!next) return;
    next->SetActive(false);
    RestoreHeldMaterial(*next);
    ButtonVisibilityHelper::ResetButton(putMaterialButton.Get(), isButtonActive);
}

void BuildingManager2::CheckDistanceAndActivate() {
    Object* next = NextElement();
    Object* carried = HeldObject(materialHold.Get());
    Camera* camera = Camera::Main();
    if (!next || !carried || !camera) return;
    const Object& eye = camera->GetObject();
    RaycastHit hit{};
    if (!Physics::Raycast(eye.Position(), eye.Forward(), hit, kReach)) return;
    // The ray must land on the next element itself, and the carried thing must share its tag;
    // otherwise nothing has been changed yet.
    if (hit.object != next || !SameMaterialTag(hit.object, carried)) return;
    next->SetActive(true);
    // Has to happen before HandleChildElement is called below, which would otherwise keep this
    // element's surface in place of the next one's.
    RestoreHeldMaterial(*next);
    ++currentMaterialIndex;
    // Only the value is set here; the save follows in the branches below, together with the
    // changed stack.
    PreferenceStore::SetInt(saveKey, currentMaterialIndex);
    UiFeedback::Play(Feedback::Install);
    KillPoints::Reach("bench-installed");
    // A hand thing that is not a backpack item installs for nothing and stays. A plank's
    // count and the hand go in one commit: a kill between two commits would leave the
    // plank both in the bench and in the hand.
    if (Item* item = carried->GetComponent<Item>()) {
        --item->amountInStack;
        Ledger::Items(item->itemID, -1, "use");
        // A stack of 3 drops to 2 and stays in the hand; a stack of 1 drops to 0 and its object is
        // destroyed.
        if (item->amountInStack > 0) {
            if (tSave) tSave->MyTestSave();
            else PreferenceStore::Save();
            // The hand still holds the same material, so the next ghost is raised directly. After
            // the last element there is none to raise.
            if (NextElement()) HandleChildElement();
        } else {
            GetWorld().Destroy(carried);
            Log::Info(kUsedUp);
            // The put-away button would otherwise stay clickable for an object that is gone.
            if (removeButton) {
                removeButton->GetObject().SetActive(false);
                removeButton->onClick.RemoveAllListeners();
            }
            if (tSave) tSave->Returned();
            else PreferenceStore::Save();
        }
    } else {
        PreferenceStore::Save();
    }
    ButtonVisibilityHelper::ResetButton(putMaterialButton.Get(), isButtonActive);
}

}  // namespace kh
