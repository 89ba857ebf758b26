#pragma once
// Places an interface element inside its parent element (or, at the top, the canvas =
// the whole screen). Fields are in the canvas's reference units (1920 x 1080 screen):
//   anchorMin/anchorMax  fractions of the parent rectangle (equal: a point anchor;
//                        different: the element stretches with the parent)
//   pivot                the element's own reference point, fraction of its size
//   sizeDelta            size minus the anchor span (for a point anchor: the size)
//   anchoredPosition     pivot offset from the anchor reference point
// (reference point = lerp(anchor rectangle min, max, pivot)).
// Objects without a RectTransform inside a canvas are transparent: their children are
// placed in the nearest ancestor element. The scene Object's own 3D transform is not
// used by the interface.
#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace kh {

class Canvas;

class RectTransform : public Component {
public:
    KH_COMPONENT(RectTransform)

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{0, 0};
    // The parent rectangle is first cut to the safe area (SafeArea), so that anchors at
    // the edges keep controls clear of rounded corners and notches.
    bool insideSafeArea = false;

    // --- convenience setters ---
    // A fixed-size element anchored at one point of its parent.
    void Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint = {0.5f, 0.5f});
    // Stretches over the parent, inset by `left`, `bottom`, `right`, `top` reference units.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // Screen rectangle in pixels, computed now from the fields of this element and its
    // ancestors (layout containers write their children's fields during UiSystem layout).
    Rect ScreenRect() const;
    bool ContainsScreenPoint(Vec2 screenPoint) const { return ScreenRect().Contains(screenPoint); }
    // Moves the element so that its pivot lies at `screenPoint` (the drag image follows
    // the finger).
    void SetScreenPosition(Vec2 screenPoint);
    // The canvas this element belongs to, or none.
    Canvas* GetCanvas() const;
    // Pixels per reference unit of this element's canvas (1 without a canvas).
    float ScaleFactor() const;
    // The nearest ancestor element, or none at the canvas.
    RectTransform* ParentRect() const;

    // Rectangle of the last UiSystem layout (hit testing and the draw list use it; game
    // code uses ScreenRect, which is always current).
    const Rect& LaidOutRect() const { return laidOut_; }

    // Rectangle of this element given its parent's rectangle and the canvas scale.
    Rect ComputeRect(const Rect& parent, float scale) const;

private:
    friend class UiSystem;
    Rect laidOut_;
};

}  // namespace kh
