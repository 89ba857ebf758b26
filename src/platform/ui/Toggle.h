#pragma once
// An on/off switch (settings). A click flips it. SetIsOn notifies onValueChanged when
// the state changes; SetIsOnWithoutNotify never does. Nobody is notified of a state set
// before a listener was attached. `graphic` (the check mark) is shown only while on.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/UiEvent.h"

namespace kh {

class Graphic;

class Toggle : public Component {
public:
    KH_COMPONENT(Toggle)

    UiEvent<bool> onValueChanged;
    bool interactable = true;
    Handle<Graphic> graphic;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }

private:
    void Assign(bool on, bool notify);
    bool isOn_ = false;
};

}  // namespace kh
