/*
 * While collecting is switched on, Update offers either taking or putting, depending on whether
 * the hand is busy. The button calls TakeObject or PutObject, which cast the look ray again
 * instead of relying on the frame that showed the button. heldMaterial links the two: taking sets
 * it, putting destroys the object and resets it. ShowProgress then updates the label and decides
 * when a limited collection is complete.
 */
#include "quests/CollectObjects.h"

#include "inventory/Hand.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/util/Format.h"
#include "player/ButtonVisibilityHelper.h"
#include "quests/LookRay.h"

namespace kh {

void CollectObjects::Start() {
    // The goal is fixed here, so objects given the tag later do not raise it.
    quantityObject = int(GetWorld().FindAllWithTag(objectTag).size());
    takeAction_ = [this] { TakeObject(); };
    putAction_ = [this] { PutObject(); };
}

bool CollectObjects::Carrying() const { return heldMaterial && heldMaterial->CompareTag(objectTag); }

void CollectObjects::Update() {
    if (!canCollect_ || !objectHoldPosition) return;
    // A hand busy with something else also lands here, but Carrying() then refuses the offer.
    if (Hand::IsBusy(objectHoldPosition.Get())) {
        ButtonVisibilityHelper::ShowButton(
            *this, maxDistanceRay,
            [this](const RaycastHit& hit) { return hit.object->CompareTag(boxTag) && Carrying(); },
            universalButton.Get(), isButtonActive, putAction_, textPut, spritePut);
    } else {
        ButtonVisibilityHelper::ShowButton(
            *this, maxDistanceRay,
            [this](const RaycastHit& hit) {
                return hit.object->CompareTag(objectTag) && !Hand::IsBusy(objectHoldPosition.Get());
            },
            universalButton.Get(), isButtonActive, takeAction_, textColect, spriteColect);
    }
}

void CollectObjects::TakeObject() {
    RaycastHit hit;
    // One object at a time: a press with a full hand does nothing.
    if (heldMaterial || !objectHoldPosition || Hand::IsBusy(objectHoldPosition.Get())) return;
    if (!LookRay(maxDistanceRay, hit) || !hit.object->CompareTag(objectTag)) return;
    MoveObjectToPlayer(*hit.object);
    Play(takeSound);
}

void CollectObjects::MoveObjectToPlayer(Object& material) {
    // The local pose is overwritten next, so the world pose is not kept.
    material.SetParent(objectHoldPosition.Get(), false);
    material.SetLocalPositionAndRotation(positionMaterial, Quat::Euler(rotationMaterial));
    if (ChangeScale) material.SetLocalScale(scaleMaterial);
    material.SetActive(true);
    heldMaterial = &material;
    // Carried, it must neither fall nor push the player about.
    if (auto* body = material.GetComponent<Rigidbody>()) {
        body->SetKinematic(true);
        body->detectCollisions = false;
    }
    if (arrow) arrow->SetActive(true);
}

void CollectObjects::PutObject() {
    RaycastHit hit;
    bool aimed = LookRay(maxDistanceRay, hit);
    // This comes before the checks, so even a press that puts nothing down shows the label.
    if (progressText) progressText->GetObject().SetActive(true);
    // The held object must be the hold point's only child.
    if (!heldMaterial || !objectHoldPosition || objectHoldPosition->ChildCount() != 1) return;
    if (!aimed || !hit.object->CompareTag(boxTag)) return;
    if (arrow) arrow->SetActive(false);
    ++collected_;
    GetWorld().Destroy(heldMaterial.Get());
    Play(putSound);
    heldMaterial.Reset();
    ShowProgress();
}

// Without a limit the label just counts and the collection never completes. With five objects, the
// fourth shows "4/5"; the fifth sets isColected_, withdraws the button and hides the label.
void CollectObjects::ShowProgress() {
    if (!progressText) return;
    if (!limited) {
        progressText->text = Format("Собрано: {0}", collected_);
        return;
    }
    progressText->text = Format("{0}/{1}", collected_, quantityObject);
    if (collected_ < quantityObject) return;
    isColected_ = true;
    ButtonVisibilityHelper::ResetButton(universalButton.Get(), isButtonActive, putAction_);
    progressText->text.clear();
    progressText->GetObject().SetActive(false);
}

void CollectObjects::Play(const std::shared_ptr<const AudioClip>& clip) {
    // A missing clip or an inactive source just means silence; the take or put still counts.
    if (audioSource && clip && audioSource->IsActiveAndEnabled()) audioSource->PlayOneShot(clip);
}

}  // namespace kh
