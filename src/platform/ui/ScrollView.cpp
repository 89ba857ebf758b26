/*
 * Scrolls by writing the content's anchoredPosition.y, which is the only scroll state: 0 shows the
 * top, ScrollRange the bottom. The range is measured anew on each call.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

namespace kh {

float ScrollView::ScrollRange() const {
    RectTransform* c = content.Get();
    auto* self = GetObject().GetComponent<RectTransform>();
    if (!c || !self) return 0;
    // Each height is divided by its scale to match the units of anchoredPosition.
    float viewport = self->ScreenRect().Height() / self->ScaleFactor();
    float contentHeight = c->ScreenRect().Height() / c->ScaleFactor();
    return std::max(0.0f, contentHeight - viewport);
}

float ScrollView::VerticalNormalizedPosition() const {
    float range = ScrollRange();
    RectTransform* c = content.Get();
    if (range <= 0 || !c) return 1;
    // Flipped because y grows downwards through the content: y 100 of range 400 gives 0.75.
    return 1 - std::clamp(c->anchoredPosition.y / range, 0.0f, 1.0f);
}

void ScrollView::SetVerticalNormalizedPosition(float t) {
    if (RectTransform* c = content.Get()) c->anchoredPosition.y = (1 - std::clamp(t, 0.0f, 1.0f)) * ScrollRange();
}

void ScrollView::ScrollBy(float dy) {
    if (RectTransform* c = content.Get()) c->anchoredPosition.y = std::clamp(c->anchoredPosition.y + dy, 0.0f, ScrollRange());
}

}  // namespace kh
