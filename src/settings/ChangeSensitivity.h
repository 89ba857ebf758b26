#pragma once
// The look-sensitivity slider of the settings screen; the player controller reads the
// value at the next start.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Slider;
class Text;

class ChangeSensitivity : public Component {
public:
    KH_COMPONENT(ChangeSensitivity)

    Handle<Slider> slider;
    Handle<Text> ValueSlider;

    void Start() override;
    void ChangeValueSlider();

private:
    void OnValueChanged(float) { ChangeValueSlider(); }
};

}  // namespace kh
