#pragma once
// The part of the screen no rounded corner or notch covers: the screen inset on every
// side by a fraction of its short side. Controls live inside it (an element with
// RectTransform::insideSafeArea); full-screen backgrounds may still bleed to the edges.
// The fraction is a process-wide setting.
#include "platform/ui/Rect.h"

namespace kh {

class SafeArea {
public:
    static constexpr float kDefaultInset = 0.03f;
    static constexpr float kMaxInset = 0.2f;

    // Clamped to [0, kMaxInset].
    static void SetInsetFraction(float fraction);
    static float InsetFraction();
    // The inset in pixels and the safe rectangle of the current screen.
    static float InsetPixels();
    static Rect ScreenRect();
};

}  // namespace kh
