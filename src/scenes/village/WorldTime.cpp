// The village's time of day: the clock on "WorldTime" with the moon beside the sun, the
// clock label, the developers' fast-time button, the street lamps and porch lights on
// "Lighting" and "PorchLights", the held-back baked lighting, the ambient sound on
// "Ambience", and the terrain's refresh and tree count.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/base/Gradient.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/LightmapSettings.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Terrain.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/util/DevMode.h"
#include "props/TreeController.h"
#include "props/TreesCount.h"
#include "scenes/ArtKit.h"
#include "scenes/ArtMaterials.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/OnFootUiLayout.h"
#include "scenes/village/VillageData.h"
#include "scenes/village/VillageScene.h"
#include "world_time/DynamicLightFollower.h"
#include "world_time/LightSwitch.h"
#include "world_time/LightingController.h"
#include "world_time/LightmapToggle.h"
#include "world_time/SoundManager.h"
#include "world_time/TimeController.h"

namespace kh::village {
namespace {

// --- the clock and the colours of the day ---
// Phase 0 is 15:00, 0.25 is 21:00, 0.5 is 03:00, 0.75 is 09:00; night holds from 0.30 to 0.70.
struct DayColours {
    // The tables below fill these by position, so the order matters. DayGradient puts noon at
    // phase 0, which is 15:00 on the clock, and not at 12:00.
    Color noon, dusk, night, dawn;
};
constexpr DayColours kFogColours{{0.72f, 0.80f, 0.88f}, {0.85f, 0.62f, 0.45f}, {0.10f, 0.12f, 0.18f}, {0.85f, 0.65f, 0.50f}};
constexpr DayColours kAmbientColours{{0.55f, 0.57f, 0.60f}, {0.45f, 0.35f, 0.30f}, {0.06f, 0.07f, 0.11f}, {0.45f, 0.38f, 0.33f}};
// Night is black here, unlike in the other tables, so the sun's colour adds nothing while night
// holds.
constexpr DayColours kSunColours{{1.0f, 0.96f, 0.88f}, {1.0f, 0.55f, 0.30f}, {0, 0, 0}, {1.0f, 0.60f, 0.35f}};
constexpr DayColours kSkyTints{{0.5f, 0.5f, 0.5f}, {0.45f, 0.35f, 0.32f}, {0.08f, 0.08f, 0.12f}, {0.45f, 0.38f, 0.35f}};
// Real seconds for a phase of 1. Night, from 0.30 to 0.70, takes 0.4 of that: 1440 s, or 24
// minutes.
constexpr float kDayDurationSeconds = 3600;
constexpr float kSkySpinDegreesPerSecond = 0.5f;
constexpr Color kMoonColor{0.55f, 0.62f, 0.8f};
constexpr UiPlace kClockPlace{{0.5f, 1}, {0, -52}, {270, 80}};
constexpr float kClockFontSize = 46;
constexpr UiPlace kDevStripPlace{{0, 1}, {150, -60}, {220, 84}};

// --- street lamps (x, z) and porch lights (x, z) at the doors ---
// The arm reaches over the street along the post's turned +z.
struct LampPlace {
    Vec2 xz;
    // Degrees about the vertical: 180 turns the arm from +z to -z, and -90 turns it to -x.
    float yaw;
};
// The size is written out, so it must change with the list: with fewer entries than 8 the rest
// would be zeros, each standing a lamp at (0, 0).
constexpr std::array<LampPlace, 8> kLampPlaces{{
    {{170, 254.5f}, 180}, {{210, 254.5f}, 180}, {{250, 254.5f}, 180}, {{290, 254.5f}, 180},
    {{330, 254.5f}, 180}, {{256, 200}, -90},    {{256, 300}, -90},    {{256, 340}, -90},
}};
constexpr float kLampRange = 12;
constexpr float kLampIntensity = 1.6f;
constexpr Color kLampColor{1, 0.82f, 0.52f};
struct PorchLight {
    const char* name;
    Vec2 door;
};
constexpr std::array<PorchLight, 4> kPorchLights{{
    {"PorchLight_Grocery", {243, 258}},
    {"PorchLight_Post", {270, 241}},
    {"PorchLight_Admin", {238, 240}},
    {"PorchLight_GuestHouse", {205, 259}},
}};
constexpr float kPorchLightHeight = 2.6f;
constexpr float kPorchLightRange = 6;
constexpr Color kPorchLightColor{1, 0.78f, 0.45f};

// --- ambient sound: one source for each part of the village ---
struct AmbientPlace {
    const char* name;
    Vec2 position;
    // Functions rather than clips, so that the table asks for no sound while the program's statics
    // are set up; BuildAmbience calls them.
    SoundBank::Clip (*day)();
    SoundBank::Clip (*evening)();
    SoundBank::Clip (*night)();
};
const std::array<AmbientPlace, 3> kAmbience{{
    {"Ambience_Centre", {250, 250}, SoundBank::AmbientDay, SoundBank::AmbientEvening, SoundBank::AmbientNight},
    {"Ambience_Forest", {110, 112}, SoundBank::ForestBirds, SoundBank::Cuckoo, SoundBank::NightWind},
    {"Ambience_Pond", {kPondCentre.x, kPondCentre.z}, SoundBank::FrogsDay, SoundBank::FrogsEvening, SoundBank::FrogsNight},
}};
constexpr float kAmbienceVolume = 0.5f;
constexpr float kAmbienceHeight = 2;
// The centre and the forest sources stand about 197 m apart, less than twice the far distance, so
// their ranges overlap on the way between them.
constexpr float kAmbienceNear = 15, kAmbienceFar = 120;

Gradient DayGradient(const DayColours& c) {
    // Dusk is reached at 0.22 (about 20:17) and turns to night by 0.30 (22:12). The two equal
    // night keys hold the colour until 0.70 (07:48), and dawn stands at 0.78 (about 09:43). Noon
    // is at both 0 and 1, so the colour does not jump when the phase wraps.
    return Gradient({{c.noon, 0}, {c.dusk, 0.22f}, {c.night, 0.30f}, {c.night, 0.70f}, {c.dawn, 0.78f}, {c.noon, 1}});
}

// The y of `p` is the world's z. VillagerKit.h declares a function of the same name and parameters
// in the enclosing namespace, so including it here would make these calls ambiguous.
Vec3 OnGround(Vec2 p, float lift) { return {p.x, GroundHeight(p.x, p.y) + lift, p.y}; }

// BuildLighting makes this once for the street lamps' glass and the porch lights' alike, so a
// change to the material shows on both.
std::shared_ptr<Material> LampGlow() {
    auto glow = SceneArt::Paint("LampGlass", Color{1, 0.95f, 0.8f});
    glow->EnableKeyword("_EMISSION");
    glow->SetColor("_EmissionColor", Color{1, 0.85f, 0.45f});
    return glow;
}

// The art kit's lamp posts: "StreetLamps/StreetLamp_N" with an empty "LampHead" where
// the bulb goes. Returns the heads.
std::vector<Object*> BuildLampPosts(SceneBuilder& b) {
    std::vector<Object*> heads;
    SceneNode lamps = b.Root("StreetLamps").KeyName();
    int n = 0;
    for (const LampPlace& at : kLampPlaces) {
        // The number goes up before it is used, so the names run from StreetLamp_1 to StreetLamp_8
        // in the order of kLampPlaces.
        LampPost lamp = ArtKit::BuildLampPost(lamps, "StreetLamp_" + std::to_string(++n), OnGround(at.xz, 0), at.yaw);
        b.KeyName(*lamp.post);
        heads.push_back(lamp.head);
    }
    return heads;
}

// Makes the moon and the label before the clock, which takes references to both. The canvas, the
// sun and the skybox are read here, so they must be set up earlier.
void BuildClock(SceneBuilder& b, Village& v) {
    SceneNode moonNode = b.Root("Moon").KeyName();
    auto& moon = moonNode.Add<Light>(LightType::Directional);
    moon.color = kMoonColor;
    // Starts dark; the clock gets a reference to this light below.
    moon.intensity = 0;
    moon.shadows = LightShadows::None;

    SceneNode canvas = b.Node(v.ui.canvas->GetObject());
    TextPanel clockPanel = BuildTextPanel(canvas, "ClockPanel", "ClockLabel", kClockPlace, {12, 4});
    clockPanel.text->fontSize = kClockFontSize;
    clockPanel.text->bold = true;
    clockPanel.text->wrap = false;
    clockPanel.text->color = Color::White();

    SceneNode world = b.Root("WorldTime").KeyName();
    auto& clock = world.Add<TimeController>();
    clock.fogGradient = DayGradient(kFogColours);
    clock.ambientGradient = DayGradient(kAmbientColours);
    clock.directionLightGradient = DayGradient(kSunColours);
    clock.skyboxGradient = DayGradient(kSkyTints);
    b.Ref(clock, "directionalLight", clock.directionalLight, RenderSettings::Sun());
    b.Ref(clock, "moon", clock.moon, &moon);
    clock.skyboxMaterial = RenderSettings::Skybox();
    b.Ref(clock, "timeText", clock.timeText, clockPanel.text);
    clock.dayDurationInSeconds = kDayDurationSeconds;
    clock.rotationSpeed = kSkySpinDegreesPerSecond;
    // The lighting, the ambience and the trees take their clock from here, so this must be set
    // before their builders run.
    v.clock = &clock;

    // Fast time for developers only: a 30 s day and back.
    SceneNode strip = canvas.Child("DevStrip").KeyName();
    strip.Add<RectTransform>().Place(kDevStripPlace.anchor, kDevStripPlace.position, kDevStripPlace.size,
                                     kDevStripPlace.pivot);
    Button& fast = UiBuilder::CreateButton(strip.Obj(), "DevFastTime", "×120", Color{0.95f, 0.85f, 0.4f});
    // No margins: the button fills the strip, so kDevStripPlace alone decides its place and size.
    fast.GetObject().GetComponent<RectTransform>()->Stretch(0, 0, 0, 0);
    // The caption's ×120 is the 3600 s day over the 30 s one; it is plain text and must be changed
    // by hand if kDayDurationSeconds changes.
    fast.onClick.AddPersistentListener(&clock, &TimeController::TempMethod);
    b.KeyName(fast.GetObject());
    // The strip is built in either case and only hidden. The mode is read once, here, so turning
    // it on later does not by itself show the button.
    if (!DevMode::IsOn()) strip.Inactive();
}

void BuildLighting(SceneBuilder& b, Village& v) {
    SceneNode lighting = b.Root("Lighting").KeyName();
    auto& controller = lighting.Add<LightingController>();
    b.Ref(controller, "timeController", controller.timeController, v.clock.Get());
    controller.materials = ArtMaterials::LitSurfaces();
    // The terrain draws with a material of its own, added to the art kit's lit surfaces so that
    // the controller handles the ground along with them. Without a terrain or a template the list
    // stays as it was.
    if (v.terrain && v.terrain->materialTemplate) controller.materials.push_back(v.terrain->materialTemplate);

    // The bulb under each lamp's head: its glowing glass and its light come and go together.
    auto glow = LampGlow();
    std::vector<Object*> bulbs;
    for (Object* head : BuildLampPosts(b)) {
        SceneNode bulb = b.Node(*head).Child("LampLight");
        auto& glass = bulb.Add<MeshRenderer>(Primitives::Sphere(0.2f, 10, 8), glow);
        // The light sits at the centre of this sphere, so a glass that cast shadows could shut in
        // its own light.
        glass.castShadows = false;
        auto& light = bulb.Add<Light>(LightType::Point);
        light.color = kLampColor;
        light.range = kLampRange;
        light.intensity = kLampIntensity;
        // Each bulb starts switched off, glass and light together, and the controller is given the
        // whole list after the loop. The post and its head stay visible.
        bulb.Inactive();
        bulbs.push_back(bulb);
    }
    b.Ref(controller, "m_Light", controller.m_Light, bulbs);

    // Porch lights at the doors fade in for a player nearby, and only while the
    // "Динамический свет" setting is on.
    SceneNode porches = b.Root("PorchLights").KeyName();
    // Sits on "Lighting" and only points at the group, so switching the group off does not switch
    // off the follower with it.
    auto& follower = lighting.Add<DynamicLightFollower>();
    b.Ref(follower, "group", follower.group, &porches.Obj());
    for (const PorchLight& p : kPorchLights) {
        SceneNode porch = porches.Child(p.name).KeyName();
        porch.At(OnGround(p.door, kPorchLightHeight));
        auto& light = porch.Add<Light>(LightType::Point);
        light.color = kPorchLightColor;
        light.range = kPorchLightRange;
        // One for each porch, on the same object as the light, so that each door is handled by
        // itself. The light's intensity is not set here, unlike the street lamps'.
        porch.Add<LightSwitch>();
        auto& glass = porch.Add<MeshRenderer>(Primitives::Sphere(0.12f, 8, 6), glow);
        glass.castShadows = false;
    }

    b.Root("LightmapToggle").KeyName().Add<LightmapToggle>();
    // Registers a single entry with nothing filled in, so no baked map is put on the scene at this
    // point.
    LightmapSettings::SetLightmaps({std::make_shared<LightmapData>()});
}

void BuildAmbience(SceneBuilder& b, Village& v) {
    SceneNode ambience = b.Root("Ambience").KeyName();
    auto& manager = ambience.Add<SoundManager>();
    b.Ref(manager, "timeController", manager.timeController, v.clock.Get());
    for (const AmbientPlace& place : kAmbience) {
        SceneNode node = ambience.Child(place.name).KeyName();
        node.At(OnGround(place.position, kAmbienceHeight));
        auto& source = node.Add<AudioSource>();
        source.loop = true;
        source.spatial = true;
        source.volume = kAmbienceVolume;
        source.minDistance = kAmbienceNear;
        source.maxDistance = kAmbienceFar;
        // The clips go in the order day, evening, night, and all three are fetched now. The source
        // is given no clip of its own here; the manager holds it together with its three.
        manager.soundSources.push_back({&source, {place.day(), place.evening(), place.night()}});
    }
}

// Adds to the terrain's existing object rather than making a root, so v.terrain must already be
// set. The tree controller also needs v.clock; the tree count needs only the terrain.
void BuildTerrainProps(SceneBuilder& b, Village& v) {
    Object& ground = v.terrain->GetObject();
    ground.SetTag("Terrain");
    SceneNode node = b.Node(ground);
    auto& trees = node.Add<TreeController>();
    b.Ref(trees, "terrain", trees.terrain, v.terrain.Get());
    b.Ref(trees, "timeController", trees.timeController, v.clock.Get());
    auto& count = node.Add<TreesCount>();
    b.Ref(count, "terrain", count.terrain, v.terrain.Get());
}

}  // namespace

// The clock comes first because the other three read v.clock when they wire their components. It
// passes between them through the Village, not as an argument, so a builder moved ahead of
// BuildClock would wire an unset clock.
void BuildWorldTime(SceneBuilder& b, Village& v) {
    BuildClock(b, v);
    BuildLighting(b, v);
    BuildAmbience(b, v);
    BuildTerrainProps(b, v);
}

}  // namespace kh::village
