// bench-deps: khutor_scenes khutor_world_time khutor_props khutor_render khutor_ui khutor_input khutor_physics
#include "CountingNew.h"

// The clock and what it drives: one clock step on its own (with an allocation count),
// the headless village frame with the clock, lamps, porch lights, ambience and the
// terrain refresh running (and with them switched off, for their share), the village
// rendered at night in the high-quality lighting mode, and the frame after a terrain
// refresh of the renderer's test village. KHUTOR_BENCH_SHOT=dir saves the night frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"
#include "platform/render/Terrain.h"
#include "platform/render/TestYard.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "props/TreeController.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/VillageScene.h"
#include "world_time/LightSwitch.h"
#include "world_time/TimeController.h"

// The clock step must make no allocation; CountingNew counts them.
using namespace kh;

namespace {

// The phase of 23:00, where the lamps burn.
constexpr float kElevenAtNight = 8.0f / 24;

void BM_ClockStep(benchmark::State& state) {
    Log::SetQuiet(true);
    World world;
    auto sky = Material::Create("Sky", "Skybox/Procedural");
    Handle<TimeController> clock;
    world.BuildScene("clock", [&](World& w) {
        Light& sun = w.CreateObject("Sun").AddComponent<Light>(LightType::Directional);
        Light& moon = w.CreateObject("Moon").AddComponent<Light>(LightType::Directional);
        Object& canvas = w.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        Text& label = w.CreateObject("ClockLabel", &canvas).AddComponent<Text>();
        auto& c = w.CreateObject("WorldTime").AddComponent<TimeController>();
        auto gradient = [](Color a, Color b) {
            return Gradient({{a, 0}, {b, 0.22f}, {Color::Black(), 0.3f}, {Color::Black(), 0.7f}, {b, 0.78f}, {a, 1}});
        };
        c.fogGradient = gradient({0.72f, 0.8f, 0.88f}, {0.85f, 0.62f, 0.45f});
        c.ambientGradient = gradient({0.55f, 0.57f, 0.6f}, {0.45f, 0.35f, 0.3f});
        c.directionLightGradient = gradient({1, 0.96f, 0.88f}, {1, 0.55f, 0.3f});
        c.skyboxGradient = gradient({0.5f, 0.5f, 0.5f}, {0.45f, 0.35f, 0.32f});
        c.directionalLight = &sun;
        c.moon = &moon;
        c.skyboxMaterial = sky;
        c.timeText = &label;
        c.dayDurationInSeconds = 30;  // the clock moves visibly every step
        clock = &c;
    });
    world.Frame(0.02f);
    for (int i = 0; i < 100; ++i) clock->FixedUpdate();  // past the first label and hour
    long before = allocations.load();
    for (auto _ : state) clock->FixedUpdate();
    state.counters["allocs_per_step"] = double(allocations.load() - before) / double(state.iterations());
}
BENCHMARK(BM_ClockStep)->Unit(benchmark::kNanosecond);

// A night with the porch lights on, at 23:00 (or 15:00), in the given lighting mode.
void NightFixture(int lightingMode, float phase = kElevenAtNight) {
    PreferenceStore::DeleteAll();
    PreferenceStore::SetFloat("CurrentTime", phase);
    PreferenceStore::SetInt("CurrentDay", 0);
    PreferenceStore::SetInt("Light_Settings", lightingMode);
    PreferenceStore::SetInt("dynamicLightState", 1);
}

// The village's headless frame with the clock on fast time (a 30 s day: the hours, the
// lamps, the ambience and the terrain refresh all turn while it runs).
struct HeadlessVillage {
    World world;
    HeadlessVillage() {
        Log::SetQuiet(true);
        NightFixture(0);
        world.AddSystem<InputSystem>();
        world.AddSystem<UiSystem>();
        world.AddSystem<PhysicsWorld>();
        world.BuildScene("Village", [](World& w) {
            SceneBuilder b(w);
            BuildVillage(b);
        });
        for (int i = 0; i < 50; ++i) world.Frame(0.02f);
        world.FindFirst<TimeController>()->dayDurationInSeconds = 30;
    }
};

void BM_HeadlessVillageFrame(benchmark::State& state) {
    HeadlessVillage village;
    for (auto _ : state) village.world.Frame(0.02f);
}
BENCHMARK(BM_HeadlessVillageFrame)->Unit(benchmark::kMicrosecond);

// This subsystem's share of that frame: the clock's step (with the hour events and what
// they start), the four porch lights' and the terrain refresh's per-frame checks.
void BM_TimeShareOfVillageFrame(benchmark::State& state) {
    HeadlessVillage village;
    World& world = village.world;
    TimeController* clock = world.FindFirst<TimeController>();
    TreeController* trees = world.FindFirst<TreeController>();
    std::vector<LightSwitch*> porches = world.FindAll<LightSwitch>();
    for (auto _ : state) {
        clock->FixedUpdate();
        for (LightSwitch* porch : porches) porch->Update();
        trees->Update();
    }
    state.counters["porch_lights"] = double(porches.size());
}
BENCHMARK(BM_TimeShareOfVillageFrame)->Unit(benchmark::kMicrosecond);

// A 1280 x 720 offscreen context with shadows off; none (and the run skipped) without EGL.
std::unique_ptr<RenderContext> OpenOffscreen(benchmark::State& state) {
    Log::SetQuiet(true);
    QualitySettings::SetShadows(ShadowQuality::Disable);
    auto context = RenderContext::CreateOffscreen(1280, 720);
    if (!context) state.SkipWithError("no EGL device for offscreen rendering");
    return context;
}

// The game's village at 23:00 in the high-quality mode (1: the 8 street lamps forced per
// pixel) or the normal one (0), the 4 porch lights lit, the player at the crossroads
// looking west; and the same view at 15:00 for comparison.
void BM_VillageAtNightRendered(benchmark::State& state) {
    std::unique_ptr<RenderContext> context = OpenOffscreen(state);
    if (!context) return;
    NightFixture(int(state.range(0)), state.range(1) ? kElevenAtNight : 0.0f);
    PreferenceStore::SetFloat("PlayerPositionX", 262);
    PreferenceStore::SetFloat("PlayerPositionY", 1);
    PreferenceStore::SetFloat("PlayerPositionZ", 250);
    {
        World world;
        world.AddSystem<InputSystem>();
        world.AddSystem<UiSystem>();
        world.AddSystem<PhysicsWorld>();
        auto& renderer = world.AddSystem<Renderer>(*context);
        Village village;
        world.BuildScene("Village", [&](World& w) {
            SceneBuilder b(w);
            village = BuildVillage(b);
        });
        for (int i = 0; i < 5; ++i) world.Frame(0.02f);
        village.rig.body->SetRotation(Quat::Euler(0, -90, 0));
        for (LightSwitch* porch : world.FindAll<LightSwitch>()) {
            porch->SetEnabled(false);
            Light* light = porch->GetObject().GetComponent<Light>();
            light->SetEnabled(true);
            light->intensity = porch->intensityLight;
        }
        for (int i = 0; i < 3; ++i) {
            world.Frame(0.02f);
            context->Finish();
        }
        double cpu = 0;
        RenderStats last;
        for (auto _ : state) {
            world.Frame(0.02f);
            context->Finish();
            last = renderer.LastFrameStats();
            cpu += last.cpuMilliseconds;
        }
        double n = double(state.iterations());
        state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
        state.counters["cpu_ms"] = cpu / n;
        state.counters["draw_calls"] = last.drawCalls;
        if (const char* dir = std::getenv("KHUTOR_BENCH_SHOT"))
            context->SavePng(std::string(dir) + "/village_" + (state.range(1) ? "night" : "day") + "_mode" +
                                 std::to_string(state.range(0)) + ".png");
    }
}
BENCHMARK(BM_VillageAtNightRendered)
    ->ArgNames({"mode", "night"})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The renderer's test village (1,500 trees): a normal frame, or the frame right after
// its terrain was switched off and on with nothing changed.
void BM_FrameAfterTerrainRefresh(benchmark::State& state) {
    std::unique_ptr<RenderContext> context = OpenOffscreen(state);
    if (!context) return;
    {
        World world;
        world.AddSystem<InputSystem>();
        world.AddSystem<UiSystem>();
        auto& renderer = world.AddSystem<Renderer>(*context);
        world.BuildScene("village", BuildTestVillage);
        for (int i = 0; i < 3; ++i) {
            world.Frame(1.0f / 60);
            context->Finish();
        }
        Terrain* terrain = world.FindFirst<Terrain>();
        bool refresh = state.range(0) != 0;
        double cpu = 0;
        for (auto _ : state) {
            if (refresh) {
                terrain->SetEnabled(false);
                terrain->SetEnabled(true);
            }
            world.Frame(1.0f / 60);
            context->Finish();
            cpu += renderer.LastFrameStats().cpuMilliseconds;
        }
        state.counters["cpu_ms"] = cpu / double(state.iterations());
    }
}
BENCHMARK(BM_FrameAfterTerrainRefresh)->ArgName("refresh")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a refresh adds to the next frame on the main thread, without the GPU's noise: the
// terrain off and on, then the look-up of what it draws, as the renderer's first step.
void BM_TerrainRefreshWork(benchmark::State& state) {
    Log::SetQuiet(true);
    World world;
    world.BuildScene("village", BuildTestVillage);
    world.Frame(1.0f / 60);
    Terrain* terrain = world.FindFirst<Terrain>();
    terrain->Cache();
    for (auto _ : state) {
        terrain->SetEnabled(false);
        terrain->SetEnabled(true);
        benchmark::DoNotOptimize(&terrain->Cache());
    }
    state.counters["trees"] = terrain->TreeInstanceCount();
}
BENCHMARK(BM_TerrainRefreshWork)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
