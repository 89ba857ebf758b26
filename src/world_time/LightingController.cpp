/*
 * Reads the stored mode in Awake to pick the shader and how the lamps are treated, then lets the
 * clock's hour event drive the lamps. In modes 0 and 1 both Awake and the event start UpdateLamps,
 * which waits a frame and compares the clock's hour. Mode 2 turns the lamps off in Awake, and
 * UpdateLamps then leaves them alone.
 */
#include "world_time/LightingController.h"

#include <string>

#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/storage/PreferenceStore.h"
#include "world_time/TimeController.h"

namespace kh {

void LightingController::Awake() {
    int mode = PreferenceStore::GetInt(key, 0);
    Log::Info(std::to_string(mode));
    if (!timeController) Log::Warning("LightingController: no clock; the lamps do not follow the hours");
    switch (mode) {
    case 2:
        SetLampsActive(false);
        SwitchToStandardShader("Mobile/Bumped Diffuse");
        Log::Info("Свет выключен");
        break;
    case 1:
        StartRoutine(UpdateLamps());
        SwitchToStandardShader("Standard");
        SetLightRenderModeImportant();
        Log::Info("Крутой режим");
        break;
    case 0:
        StartRoutine(UpdateLamps());
        SwitchToStandardShader("Mobile/Bumped Diffuse");
        Log::Info("Обычный режим");
        break;
    default:
        break;  // an unknown mode leaves the scene as authored
    }
}

void LightingController::OnEnable() { TimeController::OnNewHour.Add(this, &LightingController::SwithLights); }

void LightingController::OnDisable() { TimeController::OnNewHour.Remove(this, &LightingController::SwithLights); }

void LightingController::SwithLights() { StartRoutine(UpdateLamps()); }

Routine LightingController::UpdateLamps() {
    // Until the clock has loaded or taken a step its Hours() is 0, which would count as night and
    // light the lamps.
    co_await NextFrame{};
    // Read again every time: the settings may have changed the stored mode meanwhile.
    int mode = PreferenceStore::GetInt(key, 0);
    // In mode 2, or an unknown one, the lamps keep the state they have.
    if (mode != 0 && mode != 1) co_return;
    const TimeController* clock = timeController.Get();
    if (!clock) co_return;
    // The bounds are strict: at 21 the lamps are still off, at 22 and at 6 they burn.
    SetLampsActive(clock->Hours() < 7 || clock->Hours() > 21);
}

void LightingController::SetLampsActive(bool active) {
    for (const Handle<Object>& lamp : m_Light)
        if (Object* o = lamp.Get()) o->SetActive(active);
}

void LightingController::SwitchToStandardShader(std::string_view shader) {
    const Shader* found = Shader::Find(shader);
    // An unknown name leaves the materials with the shader they had.
    if (!found) {
        Log::Warning("НЕ НАЙДЕН ШЕЙДЕР");
        return;
    }
    for (const std::shared_ptr<Material>& m : materials)
        if (m) m->SetShader(*found);
}

// Lamps without a Light component are passed over.
void LightingController::SetLightRenderModeImportant() {
    for (const Handle<Object>& lamp : m_Light)
        if (Object* o = lamp.Get())
            if (auto* light = o->GetComponent<Light>()) light->renderMode = LightRenderMode::ForcePixel;
}

}  // namespace kh
