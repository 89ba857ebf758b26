#pragma once
// The shadow switch and its quality buttons on the settings screen. Switching shadows on
// always starts at the lowest quality; the choice applies at the next start.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Object;
class Toggle;

class ShadowSettings : public Component {
public:
    KH_COMPONENT(ShadowSettings)

    Handle<Toggle> shadowToggle;
    std::vector<Handle<Object>> buttons;  // button i chooses quality i
    int shadowQuality = -1;

    void Start() override;
    void SetShadowQuality(int quality);
    void OnShadowToggleValueChanged(bool isOn);

private:
    void ShowButtons(bool shown);
    void Save();
};

}  // namespace kh
