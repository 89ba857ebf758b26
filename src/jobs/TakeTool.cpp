/*
 * Start looks the tool up by its tag and fetches the caption and icon of the put-back button;
 * Update then offers the tool through the shared button while canTake_ is on. Take records pose
 * and parent before it moves the object into the hand, and PutBack restores from that record.
 * Holding, which compares the tool's parent with the hold point, keeps the two in turn: Take
 * refuses while it is true, PutBack while it is false.
 */
#include "jobs/TakeTool.h"

#include "inventory/Hand.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/ButtonVisibilityHelper.h"

namespace kh {

void TakeTool::Start() {
    // The search runs only here. If it finds nothing, tool stays empty and Update, Take and
    // PutBack all return at once.
    tool = GetWorld().FindWithTag(toolTag);
    if (!tool)
        Log::Warning("TakeTool " + GetObject().Name() + ": no active object tagged \"" + toolTag + "\"");
    if (!toolHoldPosition) Log::Warning("TakeTool " + GetObject().Name() + ": no hold point");
    if (Button* remove = removeToolButton.Get()) {
        textRemoveButton = remove->Caption();
        spriteRemoveButton = remove->Icon();
    }
    takeAction_ = [this] { Take(); };
}

bool TakeTool::Holding() const {
    return tool && toolHoldPosition && tool->Parent() == toolHoldPosition.Get();
}

void TakeTool::Update() {
    if (!tool || !toolHoldPosition) return;
    if (!canTake_) {
        // Switched off while the offer showed: take the offer down with it.
        if (isButtonActive) ButtonVisibilityHelper::ResetButton(universalButton.Get(), isButtonActive);
        return;
    }
    ButtonVisibilityHelper::ShowButton(
        *this, maxDistanceRay,
        [this](const RaycastHit& hit) {
            return hit.object->CompareTag(toolTag) && !Hand::IsBusy(toolHoldPosition.Get());
        },
        universalButton.Get(), isButtonActive, takeAction_, textTake, spriteTake);
}

void TakeTool::Take() {
    // A take with something in the hand (the tool itself included) would remember the
    // hand as the tool's place, and it could never be put back.
    if (!canTake_ || !tool || !toolHoldPosition || Holding() || Hand::IsBusy(toolHoldPosition.Get())) return;
    Object& t = *tool;
    // The pose and parent must be read before SetParent below, which replaces them with those of
    // the hand.
    originalPosition = t.Position();
    originalRotation = t.Rotation();
    originalParent = t.Parent();
    t.SetParent(toolHoldPosition.Get(), false);
    t.SetLocalPositionAndRotation(positionMaterial, Quat::Euler(rotationMaterial));
    t.SetActive(true);
    Play(takeSound);
    if (Button* remove = removeToolButton.Get()) {
        if (textRemoveButton) textRemoveButton->text = textRemove;
        if (spriteRemoveButton) spriteRemoveButton->sprite = spriteRemove;
        // Removing first keeps a single registration, so one press does not call PutBack twice if
        // it was still bound.
        remove->onClick.RemoveListener(this, &TakeTool::PutBack);
        remove->onClick.AddListener(this, &TakeTool::PutBack);
        remove->GetObject().SetActive(true);
    }
}

void TakeTool::PutBack() {
    if (!Holding()) return;
    Object& t = *tool;
    // The parent is restored before the pose, so that the recorded position and rotation are
    // applied last and changing the parent cannot shift them.
    t.SetParent(originalParent.Get(), false);
    t.SetPositionAndRotation(originalPosition, originalRotation);
    t.SetLocalScale({1, 1, 1});
    isButtonActive = false;
    if (Button* remove = removeToolButton.Get()) {
        remove->GetObject().SetActive(false);
        remove->onClick.RemoveAllListeners();
    }
    Play(putSound);
    ActionButtonPressed.Raise();
}

void TakeTool::Play(const std::shared_ptr<const AudioClip>& clip) {
    if (audioSource && clip && audioSource->IsActiveAndEnabled()) audioSource->PlayOneShot(clip);
}

}  // namespace kh
