/*
 * Both setters share one routine that refreshes the graphic even when the state stays the same,
 * but invokes listeners just on a change.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"

namespace kh {

void Toggle::Assign(bool on, bool notify) {
    bool changed = on != isOn_;
    isOn_ = on;
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
    if (changed && notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOn(bool on) { Assign(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Assign(on, false); }

}  // namespace kh
