/*
 * Keeps one inset fraction and converts it to pixels from the current screen size on every call,
 * so a resized screen needs no update here.
 */
#include "platform/ui/SafeArea.h"

#include <algorithm>

#include "platform/input/Input.h"

namespace kh {

namespace {
float insetFraction = SafeArea::kDefaultInset;
}  // namespace

void SafeArea::SetInsetFraction(float fraction) { insetFraction = std::clamp(fraction, 0.0f, kMaxInset); }

float SafeArea::InsetFraction() { return insetFraction; }

float SafeArea::InsetPixels() {
    // One inset serves both axes: 1920 x 1080 at 0.03 gives 32.4 pixels.
    return insetFraction * float(std::min(Input::ScreenWidth(), Input::ScreenHeight()));
}

Rect SafeArea::ScreenRect() {
    float inset = InsetPixels();
    return {{inset, inset}, {float(Input::ScreenWidth()) - inset, float(Input::ScreenHeight()) - inset}};
}

}  // namespace kh
