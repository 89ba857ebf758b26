#pragma once
// Scene-wide look: fog, ambient light, reflection strength, the sky material and the
// sun. Every scene load starts from the defaults below; the scene's build and its
// components (the day/night clock) change them as they run.
#include <memory>

#include "platform/base/Color.h"
#include "platform/core/Handle.h"

namespace kh {

class Material;
class Light;

class RenderSettings {
public:
    // Exponential-squared fog: visibility exp(-(density * distance)^2). Off by default.
    static bool Fog();
    static void SetFog(bool on);
    static Color FogColor();
    static void SetFogColor(Color c);
    static float FogDensity();
    static void SetFogDensity(float density);

    static Color AmbientLight();
    static void SetAmbientLight(Color c);
    // Strength of the sky seen in glossy ("Standard") surfaces, 0.1 .. 1.5 in practice.
    static float ReflectionIntensity();
    static void SetReflectionIntensity(float v);

    // A material with the "Skybox/Procedural" shader; none clears to the camera colour.
    static const std::shared_ptr<Material>& Skybox();
    static void SetSkybox(std::shared_ptr<Material> sky);

    // The light that is the sun (and draws the sky's sun disc and casts shadows). None:
    // the brightest directional light.
    static Light* Sun();
    static void SetSun(Light* sun);

    static void ResetToDefaults();
};

}  // namespace kh
