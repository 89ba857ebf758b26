#pragma once
// The settings row that chooses the lighting mode: button i stores i under `key`; the
// button of the stored choice is the one that cannot be pressed. The new mode applies
// at the next start.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Button;

class LightSettings : public Component {
public:
    KH_COMPONENT(LightSettings)

    std::vector<Handle<Button>> buttons;
    std::string key;  // "Light_Settings" for the lighting mode

    void SwitchState(int state);

    void Start() override;

private:
    void MarkChosen(int state);
};

}  // namespace kh
