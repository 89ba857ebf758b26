#pragma once
// A light that fades in while the player is within reach and out when the player walks
// away. A fade that a newer crossing supersedes holds the light where it is, so the
// light always ends at the target of the latest crossing.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace kh {

class Light;
class Object;

class LightSwitch : public Component {
public:
    KH_COMPONENT(LightSwitch)

    Handle<Object> player;          // found by the tag "Player" at start
    Handle<Light> lightComponent;   // the light on this object
    bool isLightActive = false;     // the player is within reach
    float duration = 1;             // seconds of a fade
    float intensityLight = 1;
    float activationDistance = 10;

    Routine ChangeLightIntensity(float targetIntensity, float fadeDuration, bool shouldBeActive);

    void Start() override;
    void Update() override;

private:
    bool ready_ = false;
};

}  // namespace kh
