#pragma once
// A scroll container: the object carrying it is the viewport (its rectangle clips the
// drawing and the hit testing of everything below it); `content` is a child element,
// normally top-anchored with a layout that fits its height. A finger that goes down in
// the viewport and moves more than the drag threshold scrolls the content instead of
// clicking the button it started on. Vertical only.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class RectTransform;

class ScrollView : public Component {
public:
    KH_COMPONENT(ScrollView)

    Handle<RectTransform> content;
    float dragThreshold = 10;  // reference units

    // 1 = top of the content shown, 0 = bottom; 1 when everything fits.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float t);
    // How far the content can scroll, reference units (0 when it fits).
    float ScrollRange() const;
    // Moves the content by `dy` reference units (positive: content moves up), clamped.
    void ScrollBy(float dy);
};

}  // namespace kh
