#pragma once
// A settings slider for one stored float (grass density, grass distance, view distance);
// the applying components read it at the next start.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Slider;
class Text;

class ChangeValueGrass : public Component {
public:
    KH_COMPONENT(ChangeValueGrass)

    Handle<Slider> slider;
    Handle<Text> ValueSlider;
    std::string saveKey;
    float defaultValue = 0;

    void Start() override;
    void ChangeValueSlider();

private:
    void OnValueChanged(float) { ChangeValueSlider(); }
};

}  // namespace kh
