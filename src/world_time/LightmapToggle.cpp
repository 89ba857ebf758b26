/*
 * Keeps a copy of the scene's lightmap list before clearing it, so the routine can put it back
 * after the delay.
 */
#include "world_time/LightmapToggle.h"

namespace kh {

void LightmapToggle::Start() {
    originalLightmaps = LightmapSettings::Lightmaps();
    LightmapSettings::SetLightmaps({});
    StartRoutine(EnableLightmapsAfterDelay(kDelaySeconds));
}

Routine LightmapToggle::EnableLightmapsAfterDelay(float delay) {
    co_await WaitSeconds{delay};
    LightmapSettings::SetLightmaps(originalLightmaps);
}

}  // namespace kh
