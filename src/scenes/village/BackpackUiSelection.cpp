/*
 * Remembers the last slot touched and lays the frame image over it in LateUpdate, for as long as
 * the info panel is active.
 */
#include "scenes/village/BackpackUiSelection.h"

#include "inventory/Slot.h"
#include "platform/ui/Canvas.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace kh {

Slot* BackpackUiSelection::Selected() const {
    return info && info->ActiveInHierarchy() ? selected_.Get() : nullptr;
}

void BackpackUiSelection::LateUpdate() {
    if (Input::TouchCount() > 0) {
        const Touch touch = Input::GetTouch(0);
        // A touch that misses the slots keeps the earlier selection.
        if (touch.phase == TouchPhase::Began)
            if (Slot* slot = Slot::AtScreenPoint(touch.position, raycaster.Get())) selected_ = slot;
    }
    Image* image = frame.Get();
    if (!image) return;
    Slot* slot = Selected();
    image->SetEnabled(slot != nullptr);
    if (!slot) return;
    auto* rect = image->GetObject().GetComponent<RectTransform>();
    auto* slotRect = slot->GetObject().GetComponent<RectTransform>();
    if (!rect || !slotRect) return;
    const float scale = rect->ScaleFactor();
    const Rect r = slotRect->ScreenRect();
    // With both anchors on one point, sizeDelta is the frame's whole size.
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0.5f, 0.5f};
    // Pixels become reference units: 200 pixels at scale 2 give 100, plus 8 on either side makes
    // 116.
    rect->sizeDelta = r.Size() * (1 / scale) + Vec2{margin, margin} * 2;
    rect->SetScreenPosition(r.Center());
}

}  // namespace kh
