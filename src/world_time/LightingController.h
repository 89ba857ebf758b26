#pragma once
// The lighting mode chosen in the settings ("Light_Settings": 0 normal, 1 high quality,
// 2 lights off), applied once when the scene wakes, and the street lamps switched by the
// clock: one frame after waking and after every new hour they burn from 22:00 to 06:59.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace kh {

class Material;
class Object;
class TimeController;

class LightingController : public Component {
public:
    KH_COMPONENT(LightingController)

    std::vector<Handle<Object>> m_Light;  // the lamps; each may carry a light
    std::string key = "Light_Settings";
    Handle<TimeController> timeController;
    std::vector<std::shared_ptr<Material>> materials;  // their shader follows the mode

    // Hour events start the lamp update.
    void SwithLights();
    void SwitchToStandardShader(std::string_view shader);
    void SetLightRenderModeImportant();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine UpdateLamps();
    void SetLampsActive(bool active);
};

}  // namespace kh
