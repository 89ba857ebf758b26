#pragma once
// Keeps one settings toggle ("Динамический свет") across runs under "dynamicLightState"
// (1 on, anything else off). Setting the toggle at start saves nothing.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace kh {

class Toggle;

class DynamicLight : public Component {
public:
    KH_COMPONENT(DynamicLight)

    static constexpr const char* kKey = "dynamicLightState";

    Handle<Toggle> myToggle;

    // Raised after every stored change, for what the toggle switches in the world.
    static inline Event StateChanged;
    // True exactly when the stored state is 1.
    static bool StoredOn();

    void SaveToggleState(bool isOn);

    void Start() override;
    void OnDestroy() override;
};

}  // namespace kh
