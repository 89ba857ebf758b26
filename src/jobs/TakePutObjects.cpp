/*
 * Update picks the offer from three conditions: canCollect_, whether the hand is busy and whether
 * the target place already has a child. An empty hand gets the offer for Take, a carried copy the
 * one for Put, and both methods check the conditions again before they change anything.
 * heldMaterial links the two: Take stores the new copy in it, and Put lays that same object at
 * objectPut and clears the handle.
 */
#include "jobs/TakePutObjects.h"

#include "inventory/Hand.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "player/ButtonVisibilityHelper.h"

namespace kh {

void TakePutObjects::Start() {
    // PlaceBusy, Take and Put use these handles without a null check, so whatever reaches them
    // tests wired_ first.
    wired_ = objectHoldPosition && objectPut && takeObjectTemplate;
    if (!wired_)
        Log::Warning("TakePutObjects " + GetObject().Name() +
                     ": the hold point, the target place or the template is missing");
    takeAction_ = [this] { Take(); };
    putAction_ = [this] { Put(); };
}

bool TakePutObjects::HandBusy() const {
    return Hand::IsBusy(objectHoldPosition.Get());
}
bool TakePutObjects::PlaceBusy() const {
    return objectPut->ChildCount() > 0;
}
// A busy hand alone is not enough: the object in heldMaterial must still hang at the hold point
// and bear takeTag, so some other item in the hand gets no put offer.
bool TakePutObjects::Carrying() const {
    return heldMaterial && heldMaterial->Parent() == objectHoldPosition.Get() &&
           heldMaterial->CompareTag(takeTag);
}

void TakePutObjects::Update() {
    if (!wired_) return;
    if (canCollect_) {
        if (HandBusy()) {
            ButtonVisibilityHelper::ShowButton(
                *this, maxDistanceRay,
                [this](const RaycastHit& hit) {
                    return hit.object->CompareTag(boxTag) && Carrying() && !PlaceBusy();
                },
                universalButton.Get(), isButtonActive, putAction_, textPut, spritePut);
        } else {
            ButtonVisibilityHelper::ShowButton(
                *this, maxDistanceRay,
                [this](const RaycastHit& hit) {
                    return hit.object->CompareTag(takeTag) && !PlaceBusy() && !HandBusy();
                },
                universalButton.Get(), isButtonActive, takeAction_, textColect, spriteColect);
        }
    } else if (isButtonActive) {
        // Switched off while an offer showed: take it down with the job.
        ButtonVisibilityHelper::ResetButton(universalButton.Get(), isButtonActive);
    }
    if (!fromArrow) return;
    if (!canCollect_) {
        if (fromArrow->ActiveSelf()) fromArrow->SetActive(false);
    } else if (!fromArrow->ActiveSelf() && !HandBusy() && !PlaceBusy()) {
        // Put leaves this arrow off because the place is busy from then on; it returns here once
        // the laid copy is gone from objectPut.
        fromArrow->SetActive(true);
    }
}

void TakePutObjects::Take() {
    if (!wired_ || !canCollect_ || HandBusy() || PlaceBusy()) return;
    Object& hold = *objectHoldPosition;
    Object& copy = GetWorld().Instantiate(*takeObjectTemplate, hold.Position(), Quat::Identity());
    heldMaterial = &copy;
    copy.SetParent(&hold, false);
    copy.SetLocalPositionAndRotation(positionObject, Quat::Euler(rotationObject));
    copy.SetActive(true);
    if (fromArrow) fromArrow->SetActive(false);
    if (whereArrow) whereArrow->SetActive(true);
    Play(takeSound);
}

void TakePutObjects::Put() {
    if (!wired_ || PlaceBusy() || !Carrying()) return;
    Object& laid = *heldMaterial;
    laid.SetParent(objectPut.Get(), false);
    laid.SetLocalPositionAndRotation(positionPut, Quat::Euler(rotationPut));
    heldMaterial.Reset();
    if (whereArrow) whereArrow->SetActive(false);
    Play(putSound);
}

void TakePutObjects::Play(const std::shared_ptr<const AudioClip>& clip) {
    if (audioSource && clip && audioSource->IsActiveAndEnabled()) audioSource->PlayOneShot(clip);
}

}  // namespace kh
