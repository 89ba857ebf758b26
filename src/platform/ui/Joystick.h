#pragma once
// The on-screen walking joystick (left part of the screen). The element's rectangle is
// the pad; `handle` is the knob element, a child centred on the pad. A finger that goes
// down on the pad is captured until it lifts (it may slide anywhere). Axes in [-1, 1]:
// the finger's offset from the pad's centre divided by the pad's half size (times
// handleRange), with the vector's length clamped to 1 — analog in every direction and
// proportional to how far the knob is pushed. No dead zone here (the game has its own).
// While no finger holds it, the keyboard (W A S D, arrows) drives it. While it is not
// visible (UiSystem::IsVisible) it reports nothing.
#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class RectTransform;

class Joystick : public Component {
public:
    KH_COMPONENT(Joystick)

    Handle<RectTransform> handle;
    float handleRange = 1;

    float Horizontal() const { return Axes().x; }
    float Vertical() const { return Axes().y; }
    // The finger's axes while one holds the pad, else the keyboard's.
    Vec2 Axes() const;
    bool IsHeld() const { return fingerId_ >= 0; }
    int FingerId() const { return fingerId_; }

    // Axes for a finger at `screenPoint` given the pad's screen rectangle.
    static Vec2 AxesAt(Vec2 screenPoint, Vec2 padCenter, Vec2 padHalfSize, float range);

private:
    friend class UiSystem;
    int fingerId_ = -1;
    Vec2 fingerAxes_;
};

}  // namespace kh
