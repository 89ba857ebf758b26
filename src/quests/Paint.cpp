/*
 * Offers painting while the brush is held and turns a press into one timed stroke. Update shows
 * the button through paintAction_, PaintWall checks the press and does the counting, and
 * PaintSection animates the brush across frames before changing the material. The brush's wet flag
 * links the strokes: each one uses it up, so the next needs a new dip.
 */
#include "quests/Paint.h"

#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "player/ButtonVisibilityHelper.h"
#include "player/MessageManager.h"
#include "quests/Brush.h"
#include "quests/LookRay.h"

namespace kh {

namespace {

// The drawn surface of a wall section, if it shows one.
MeshRenderer* Surface(Object& wall) {
    MeshRenderer* r = wall.GetComponent<MeshRenderer>();
    return r && r->IsActiveAndEnabled() && r->SharedMaterial() ? r : nullptr;
}

}  // namespace

void Paint::Start() {
    // Counted once, as the goal that index is compared with.
    quantityObject = int(GetWorld().FindAllWithTag(wallTag).size());
    if (!paintedMaterial) Log::Warning("Paint on " + GetObject().Path() + ": no painted material");
    paintAction_ = [this] { PaintWall(); };
}

bool Paint::Holding() const {
    return brush && brush->Holding();
}

void Paint::Update() {
    if (!Holding()) return;
    ButtonVisibilityHelper::ShowButton(
        *this, maxDistanceRay,
        [this](const RaycastHit& hit) { return hit.object->CompareTag(wallTag) && Holding(); },
        universalButton.Get(), isButtonActive, paintAction_, text, sprite);
}

void Paint::PaintWall() {
    if (!Holding()) return;
    if (!brush->InPaint()) {
        MessageManager::DisplayStaticMessage(kDryBrush, 3);
        return;
    }
    RaycastHit hit;
    // The ray is cast again because the view can have moved since the button was offered.
    if (!LookRay(maxDistanceRay, hit) || !hit.object->CompareTag(wallTag)) return;
    MeshRenderer* surface = Surface(*hit.object);
    if (!surface) return;
    // By name, so a section that wears its own copy of the painted look still counts.
    if (paintedMaterial && surface->SharedMaterial()->Name() == paintedMaterial->Name()) {
        MessageManager::DisplayStaticMessage(kAlreadyPainted, 3);
        return;
    }
    if (coloredBrush) coloredBrush->SetActive(false);
    StartRoutine(PaintSection(surface));
    ++index;
    // The count rises as a stroke starts, so colored_ turns true about two seconds before the last
    // section changes its look.
    if (index == quantityObject) {
        MessageManager::DisplayStaticMessage(kAllPainted, 3);
        colored_ = true;
    }
    // The returns above leave the brush wet, so a miss or an already painted section costs no dip.
    brush->SetInPaint(false);
}

Routine Paint::PaintSection(Handle<MeshRenderer> wall) {
    if (removeToolButton) removeToolButton->SetActive(false);
    Handle<Object> held = hold && hold->ChildCount() > 0 ? hold->GetChild(0) : nullptr;
    const Quat initial = held ? held->LocalRotation() : Quat{};
    for (float elapsed = 0; elapsed < kPaintSeconds;) {
        co_await NextFrame{};
        elapsed += Time::DeltaTime();
        // Each tilt is built on the saved rotation, so the frames do not add up. A wave value of 0
        // gives -30, 0.5 gives 0 and 1 gives 30.
        if (held) held->SetLocalRotation(initial * Quat::Euler(-30 + 60 * TriangleWave(2 * elapsed), 0, 0));
    }
    // Puts back the exact starting rotation, wherever the wave stopped.
    if (held) held->SetLocalRotation(initial);
    if (wall && paintedMaterial) wall->SetSharedMaterial(paintedMaterial);
    if (removeToolButton) removeToolButton->SetActive(true);
}

}  // namespace kh
