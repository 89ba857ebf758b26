#pragma once
// Lamps: a placed lamp's glow lives in its surface's "_EMISSION" keyword and colour, its
// light in its first child. Using a placed lamp switches both; a carried lamp is always
// off (the hand calls the two shared switch-offs).
#include "platform/base/Color.h"
#include "platform/core/Component.h"

namespace kh {

class Object;

class SwithLamp : public Component {
public:
    KH_COMPONENT(SwithLamp)

    static constexpr const char* kEmissionKeyword = "_EMISSION";
    static constexpr const char* kEmissionColor = "_EmissionColor";
    static constexpr float kReach = 5;
    static constexpr Color kGlow{1, 0.92156863f, 0.015686275f, 1};

    void OnEnable() override;
    void OnDisable() override;

    // On ShowButtonFurniture::Used: the looked-at lamp, if any, switches.
    void Swith_Lamp();
    // The glow on the target's own copy of its material: on becomes off and off on.
    static void ToggleEmission(Object& targetObject);
    static void ToggleChildObject(Object& targetObject);
    void ForceDisableLamp();

    // Glow off on the target's own copy of its material; nothing without a drawn surface.
    static void DisableEmission(Object& targetObject);
    // Hides the target's first child, its light source.
    static void DisableChildObject(Object& targetObject);

private:
    // The lamp under the look ray within reach, or none.
    static Object* LookedAtLamp();
};

}  // namespace kh
