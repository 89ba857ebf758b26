/*
 * Watches the player's distance in Update and starts a fade routine whenever the player crosses
 * the activation distance. The routines share isLightActive: each compares it with the direction
 * it was started for, and one that no longer matches stops changing the light until the directions
 * agree again.
 */
#include "world_time/LightSwitch.h"

#include "platform/base/Log.h"
#include "platform/base/Math.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"

namespace kh {

void LightSwitch::Start() {
    player = GetWorld().FindWithTag("Player");
    if (!player) {
        Log::Error("Player object not found!");
        return;
    }
    lightComponent = GetObject().GetComponent<Light>();
    Light* light = lightComponent.Get();
    if (!light) {
        Log::Error("Light component not found!");
        return;
    }
    light->SetEnabled(false);
    light->intensity = 0;
    isLightActive = false;
    // Set last, so Update stays idle if the player or the light was not found.
    ready_ = true;
}

void LightSwitch::Update() {
    if (!ready_) return;
    const Object* p = player.Get();
    if (!p || !lightComponent) return;
    bool within = Distance(p->Position(), GetObject().Position()) <= activationDistance;
    if (within == isLightActive) return;
    // Stored before the fade starts, since the routine would otherwise take itself for superseded.
    isLightActive = within;
    Log::Info("выз");
    StartRoutine(ChangeLightIntensity(within ? intensityLight : 0, duration, within));
}

Routine LightSwitch::ChangeLightIntensity(float targetIntensity, float fadeDuration, bool shouldBeActive) {
    Light* light = lightComponent.Get();
    if (!light) co_return;
    float start = light->intensity;
    float elapsed = 0;
    if (shouldBeActive && !light->Enabled()) light->SetEnabled(true);
    for (;;) {
        light = lightComponent.Get();
        if (!light) co_return;
        // Reached one pass after the last step: a fade from 0 to 1 over 1 second in frames of 0.25
        // s goes 0.25, 0.5, 0.75, 1, and the next pass ends it. A zero duration ends here at once.
        if (elapsed >= fadeDuration) {
            light->intensity = targetIntensity;
            if (targetIntensity == 0 && !shouldBeActive) light->SetEnabled(false);
            co_return;
        }
        elapsed += Time::DeltaTime();
        if (shouldBeActive != isLightActive) {
            // Superseded: start over from where the light is now, which holds it there.
            targetIntensity = shouldBeActive ? intensityLight : 0;
            start = light->intensity;
            elapsed = 0;
        }
        float t = fadeDuration > 0 ? Clamp01(elapsed / fadeDuration) : 1.0f;
        light->intensity = start + t * (targetIntensity - start);
        co_await NextFrame{};
    }
}

}  // namespace kh
