/*
 * Turns anchors, pivot and offsets into screen pixels. RectOf walks up to the nearest ancestor
 * element, works out that rectangle first by calling itself, and hands it to ComputeRect as the
 * parent; a canvas ends the chain with the full screen. Nothing is cached here, so a changed field
 * shows in the next ScreenRect call.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SafeArea.h"

namespace kh {

namespace {

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

Rect Screen() { return {{0, 0}, {float(Input::ScreenWidth()), float(Input::ScreenHeight())}}; }

// The rectangle of `rt` (none: the object is transparent and takes its parent's).
Rect RectOf(const Object& o, const RectTransform* rt, float scale) {
    // A canvas covers the screen whatever its own RectTransform says.
    if (o.GetComponent<Canvas>()) return Screen();
    Rect parent = Screen();
    for (const Object* p = o.Parent(); p; p = p->Parent()) {
        if (auto* prt = p->GetComponent<RectTransform>()) {
            parent = RectOf(*p, prt, scale);
            break;
        }
        // Reached only for a canvas without a RectTransform; one that has both is caught by the
        // recursive call, which returns the screen.
        if (p->GetComponent<Canvas>()) break;
    }
    return rt ? rt->ComputeRect(parent, scale) : parent;
}

}  // namespace

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    pivot = pivotPoint;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // Insets left 10 and right 30 give size -40 and offset -10: in a parent 200 wide at scale 1,
    // the element spans 10..170.
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

Rect RectTransform::ComputeRect(const Rect& parentRect, float scale) const {
    const Rect parent = insideSafeArea ? parentRect.Intersect(SafeArea::ScreenRect()) : parentRect;
    Vec2 ps = parent.Size();
    Vec2 aMin = parent.min + Mul(ps, anchorMin);
    Vec2 aMax = parent.min + Mul(ps, anchorMax);
    Vec2 size = (aMax - aMin) + sizeDelta * scale;
    // Offsets are scaled to pixels, anchor fractions are not. Parent 0..1000, anchor 1, pivot 1,
    // offset -20, size 100, scale 2: the pivot lands at 960 and the element spans 760..960.
    Vec2 pivotAt = aMin + Mul(aMax - aMin, pivot) + anchoredPosition * scale;
    Vec2 min = pivotAt - Mul(size, pivot);
    return {min, min + size};
}

Rect RectTransform::ScreenRect() const { return RectOf(GetObject(), this, ScaleFactor()); }

void RectTransform::SetScreenPosition(Vec2 screenPoint) {
    Rect r = ScreenRect();
    Vec2 pivotAt = r.min + Mul(r.Size(), pivot);
    // The remaining gap is in pixels, so it is divided by the scale before being added to a field
    // in reference units.
    anchoredPosition = anchoredPosition + (screenPoint - pivotAt) * (1.0f / ScaleFactor());
}

Canvas* RectTransform::GetCanvas() const { return GetObject().GetComponentInParent<Canvas>(); }

float RectTransform::ScaleFactor() const {
    if (Canvas* c = GetCanvas()) return c->ScaleFactor();
    return Canvas::ScaleFor(Canvas::kReferenceResolution);
}

RectTransform* RectTransform::ParentRect() const {
    if (GetObject().GetComponent<Canvas>()) return nullptr;
    for (const Object* p = GetObject().Parent(); p; p = p->Parent()) {
        // A canvas ends the search even when it carries a RectTransform.
        if (auto* prt = p->GetComponent<RectTransform>()) return p->GetComponent<Canvas>() ? nullptr : prt;
        if (p->GetComponent<Canvas>()) return nullptr;
    }
    return nullptr;
}

}  // namespace kh
