/*
 * Update offers the dip while the brush is held and the bucket is aimed at; the button calls
 * CollectPaint, which starts Dip. Dip runs over many frames, and isAnimating and inPaint_ refuse
 * another dip until SetInPaint clears the wet state. The action is built in Start, and the same
 * function object serves both to show and to reset the button.
 */
#include "quests/Brush.h"

#include <cmath>

#include "jobs/TakeTool.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "player/ButtonVisibilityHelper.h"
#include "player/MessageManager.h"

namespace kh {

// At 0.5 s it gives 0.5, at 1 s it gives 1, and at 2.5 s it is back at 0.5.
float TriangleWave(float seconds) {
    return 1 - std::fabs(std::fmod(seconds, 2.0f) - 1);
}

bool Brush::Holding() const {
    const Object* h = hold.Get();
    if (!h || h->ChildCount() != 1) return false;
    const Object* held = h->GetChild(0);
    return held->CompareTag(brushTag) && held->ActiveSelf();
}

void Brush::Start() {
    if (!paint) Log::Warning("Brush on " + GetObject().Path() + ": no paint bucket");
    if (!brushTemplate) Log::Warning("Brush on " + GetObject().Path() + ": no brush template to dip");
    dipAction_ = [this] { CollectPaint(); };
}

void Brush::OnEnable() {
    TakeTool::ActionButtonPressed.Add(this, &Brush::OffButton);
}

void Brush::OnDisable() {
    TakeTool::ActionButtonPressed.Remove(this, &Brush::OffButton);
}

void Brush::Update() {
    if (!Holding()) return;
    ButtonVisibilityHelper::ShowButton(
        *this, maxDistanceRay,
        [this](const RaycastHit& hit) { return hit.object == paint.Get() && Holding(); },
        universalButton.Get(), isButtonActive, dipAction_, textTake, spriteTake);
}

void Brush::OffButton() {
    ButtonVisibilityHelper::ResetButton(universalButton.Get(), isButtonActive, dipAction_);
}

void Brush::CollectPaint() {
    // Checked again, since the hand may have changed after the button was shown.
    if (!Holding()) return;
    if (inPaint_ || isAnimating) {
        MessageManager::DisplayStaticMessage(kAlreadyWet, 4);
        return;
    }
    StartRoutine(Dip());
    // The hidden brush makes Holding() false, so Update stops handling the button during the dip;
    // it has to be withdrawn here.
    ButtonVisibilityHelper::ResetButton(universalButton.Get(), isButtonActive, dipAction_);
}

Routine Brush::Dip() {
    isAnimating = true;
    if (removeToolButton) removeToolButton->SetActive(false);
    // Kept as a handle because the brush may be destroyed while the routine waits; it is tested
    // again before being shown.
    Handle<Object> held = hold->GetChild(0);
    held->SetActive(false);
    Handle<Object> copy;
    Vec3 start;
    if (brushTemplate) {
        copy = &GetWorld().Instantiate(*brushTemplate, brushTransform.Get());
        start = copy->LocalPosition();
    }
    for (float elapsed = 0; elapsed < kDipSeconds; elapsed += Time::DeltaTime()) {
        // The offset is taken from the start position each time, so it cannot drift: at 1.5 s the
        // copy is 0.35 * 0.5 = 0.175 above it.
        if (copy) copy->SetLocalPosition(start + Vec3::Up() * (kDipHeight * TriangleWave(elapsed)));
        co_await NextFrame{};
    }
    if (copy) GetWorld().Destroy(copy.Get());
    if (coloredBrush) coloredBrush->SetActive(true);
    inPaint_ = true;
    if (held) held->SetActive(true);
    if (removeToolButton) removeToolButton->SetActive(true);
    isAnimating = false;
}

}  // namespace kh
