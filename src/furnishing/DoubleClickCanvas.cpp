/*
 * Toggles a canvas when two touches begin in the top-left corner within doubleClickTime of each
 * other.
 */
#include "furnishing/DoubleClickCanvas.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"

namespace kh {

void DoubleClickCanvas::Update() {
    if (Input::TouchCount() < 1) return;
    const Touch touch = Input::GetTouch(0);
    // Touch y grows upwards: on a screen 1080 high the corner is y above 980.
    const bool inCorner =
        touch.position.x < kCornerSize && touch.position.y > float(Input::ScreenHeight()) - kCornerSize;
    if (!inCorner || touch.phase != TouchPhase::Began) return;
    const float now = float(Time::TimeSinceStart());
    if (now - lastClickTime < doubleClickTime) {
        if (canvas) canvas->drawn = !canvas->drawn;
        // Forgets the pair, so with taps at 5.0, 5.1 and 5.2 s the second toggles and the third
        // counts as a new first tap.
        lastClickTime = -1;
    } else {
        lastClickTime = now;
    }
}

}  // namespace kh
