/*
 * Keeps the scene-wide look in one State object that the static getters and setters reach through
 * S(). The first access creates it and registers a scene-load callback, which puts the defaults
 * back by assigning a fresh State.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/World.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"

namespace kh {

namespace {

// The initialisers are the defaults, so a field added here with one is covered by the reset too.
struct State {
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f;
    Color ambient{0.21f, 0.23f, 0.26f, 1};
    float reflection = 1;
    std::shared_ptr<Material> skybox;
    Handle<Light> sun;
};

State& S() {
    static State s = [] {
        static const int key = 0;
        // The callback calls S() again, so it must not run before this initialisation has
        // finished. The static key gives the registration a unique address.
        SceneStatics::OnSceneLoad(&key, [] { RenderSettings::ResetToDefaults(); });
        return State{};
    }();
    return s;
}

}  // namespace

bool RenderSettings::Fog() { return S().fog; }
void RenderSettings::SetFog(bool on) { S().fog = on; }
Color RenderSettings::FogColor() { return S().fogColor; }
void RenderSettings::SetFogColor(Color c) { S().fogColor = c; }
float RenderSettings::FogDensity() { return S().fogDensity; }
void RenderSettings::SetFogDensity(float density) { S().fogDensity = density < 0 ? 0 : density; }
Color RenderSettings::AmbientLight() { return S().ambient; }
void RenderSettings::SetAmbientLight(Color c) { S().ambient = c; }
float RenderSettings::ReflectionIntensity() { return S().reflection; }
void RenderSettings::SetReflectionIntensity(float v) { S().reflection = v < 0 ? 0 : v; }
const std::shared_ptr<Material>& RenderSettings::Skybox() { return S().skybox; }
void RenderSettings::SetSkybox(std::shared_ptr<Material> sky) { S().skybox = std::move(sky); }
Light* RenderSettings::Sun() { return S().sun.Get(); }
void RenderSettings::SetSun(Light* sun) { S().sun = sun; }
// Also lets go of the skybox reference and clears the chosen sun.
void RenderSettings::ResetToDefaults() { S() = State{}; }

}  // namespace kh
