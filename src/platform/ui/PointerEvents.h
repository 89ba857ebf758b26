#pragma once
// Pointer-down and pointer-up listeners of an element (a pedal held down, a press that
// starts a drag). Put it on a button (or any element with a raycast-target Image).
// An up always follows a down for the same finger, even when the finger slid off the
// element, and it comes in the frame the finger lifts. LastFingerId() tells which
// finger the event belongs to while the listeners run.
#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/ui/UiEvent.h"

namespace kh {

class PointerEvents : public Component {
public:
    KH_COMPONENT(PointerEvents)

    UiEvent<> onPointerDown;
    UiEvent<> onPointerUp;

    int LastFingerId() const { return lastFingerId_; }
    Vec2 LastPosition() const { return lastPosition_; }
    bool IsHeld() const { return heldCount_ > 0; }

private:
    friend class UiSystem;
    int lastFingerId_ = -1;
    Vec2 lastPosition_;
    int heldCount_ = 0;
};

}  // namespace kh
