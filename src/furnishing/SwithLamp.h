#pragma once
// Lamps: a placed lamp's glow lives in its surface's "_EMISSION" keyword and colour, its
// light in its first child. For now only the switch-off that the hand needs: a carried
// lamp is always off.
#include "platform/core/Component.h"

namespace kh {

class Object;

class SwithLamp : public Component {
public:
    KH_COMPONENT(SwithLamp)

    static constexpr const char* kEmissionKeyword = "_EMISSION";
    static constexpr const char* kEmissionColor = "_EmissionColor";

    // Glow off on the target's own copy of its material; nothing without a drawn surface.
    static void DisableEmission(Object& targetObject);
    // Hides the target's first child, its light source.
    static void DisableChildObject(Object& targetObject);
};

}  // namespace kh
