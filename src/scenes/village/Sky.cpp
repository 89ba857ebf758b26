// The sun, the sky and the air of a summer day.
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/VillageData.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {

void BuildSky(SceneBuilder& b, Village&) {
    SceneNode sun = b.Root("Sun");
    // A directional light shines the same way everywhere, so only the node's rotation matters and
    // it is given no position.
    sun.Turned(kSunEuler);
    auto& light = sun.Add<Light>(LightType::Directional);
    light.color = kSunColor;
    light.intensity = kSunIntensity;
    light.shadows = LightShadows::Soft;
    RenderSettings::SetSun(&light);

    auto sky = Material::Create("VillageSky", "Skybox/Procedural");
    sky->SetColor("_Tint", kSkyColor);
    sky->SetFloat("_Exposure", 1.1f);
    RenderSettings::SetSkybox(sky);
    // Ambient light also reaches surfaces turned away from the sun, so shaded sides do not go
    // black; blue is its strongest channel, 0.52 against 0.45 for red.
    RenderSettings::SetAmbientLight({0.45f, 0.48f, 0.52f});
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor({0.72f, 0.8f, 0.88f});
    RenderSettings::SetFogDensity(0.004f);
}

}  // namespace kh::village
