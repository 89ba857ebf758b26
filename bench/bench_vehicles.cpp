// bench-deps: khutor_scenes khutor_vehicles khutor_world_time khutor_props khutor_render khutor_ui khutor_input khutor_physics
// The cars in the real village: one physics step with the sedan driven in a circle at
// about 40 km/h and the other two parked on full brake, the same with all three driven,
// the whole headless village frame while the sedan drives (with an allocation count), and
// the village drawn from the sedan's camera in both views at 1280 x 720 without shadows.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/UiSystem.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/VillageScene.h"
#include "vehicles/CarController.h"
#include "vehicles/CarController2.h"
#include "vehicles/GetInCar.h"

#include "CountingNew.h"

// A driving frame must make no allocation; CountingNew counts them.
using namespace kh;

namespace {

constexpr float kCruiseKmh = 40;

struct DrivingVillage {
    World world;
    PhysicsWorld& physics;
    Handle<Object> sedan;
    std::vector<CarController2*> fuller;
    std::vector<CarController*> simple;

    explicit DrivingVillage(bool allDriven) : physics((world.AddSystem<InputSystem>(), world.AddSystem<UiSystem>(),
                                                       world.AddSystem<PhysicsWorld>())) {
        Log::SetQuiet(true);
        PreferenceStore::DeleteAll();
        PreferenceStore::SetInt("BuyCar", 1);
        world.BuildScene("Village", [](World& w) {
            SceneBuilder b(w);
            BuildVillage(b);
        });
        for (int i = 0; i < 50; ++i) world.Frame(0.02f);
        for (GetInCar* door : world.FindAll<GetInCar>()) {
            door->SetLockDoor(false);
            bool driven = allDriven || door->GetObject().Name() == "Sedan";
            if (driven) world.CreateObject("Driver", door->seatTransform.Get());
            if (driven && door->GetObject().Name() == "Sedan") sedan = &door->GetObject();
        }
        fuller = world.FindAll<CarController2>();
        simple = world.FindAll<CarController>();
        for (int i = 0; i < 200; ++i) Frame();  // up to speed, turning
    }

    // Every driven car holds right and keeps the gas on below the cruising speed.
    void Pedals() {
        for (CarController2* c : fuller) {
            c->rightPressed = true;
            c->forwardPressed = c->GetObject().GetComponent<Rigidbody>()->Velocity().Length() * 3.6f < kCruiseKmh;
        }
        for (CarController* c : simple) {
            c->rightPressed = true;
            c->forwardPressed = c->GetObject().GetComponent<Rigidbody>()->Velocity().Length() * 3.6f < kCruiseKmh;
        }
    }
    void Frame() {
        Pedals();
        world.Frame(0.02f);
    }
    // The controllers' step and the simulation's, as the frame loop runs them.
    void Step() {
        Pedals();
        for (CarController2* c : fuller) c->FixedUpdate();
        for (CarController* c : simple) c->FixedUpdate();
        physics.PhysicsStep(world, 0.02f);
    }
};

void BM_PhysicsStepSedanDriven(benchmark::State& state) {
    DrivingVillage village(false);
    for (auto _ : state) village.Step();
    state.counters["km_h"] = village.sedan->GetComponent<Rigidbody>()->Velocity().Length() * 3.6;
}
BENCHMARK(BM_PhysicsStepSedanDriven)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepAllDriven(benchmark::State& state) {
    DrivingVillage village(true);
    for (auto _ : state) village.Step();
}
BENCHMARK(BM_PhysicsStepAllDriven)->Unit(benchmark::kMicrosecond);

void BM_HeadlessVillageFrameDriving(benchmark::State& state) {
    DrivingVillage village(false);
    long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        village.Frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(allocations.load() - before) / double(frames ? frames : 1);
}
BENCHMARK(BM_HeadlessVillageFrameDriving)->Unit(benchmark::kMicrosecond);

// View one behind the car, view two in the cab, as the car's camera places them.
void BM_VillageFromTheCarCamera(benchmark::State& state) {
    Log::SetQuiet(true);
    QualitySettings::SetShadows(ShadowQuality::Disable);
    auto context = RenderContext::CreateOffscreen(1280, 720);
    if (!context) {
        state.SkipWithError("no EGL device for offscreen rendering");
        return;
    }
    PreferenceStore::DeleteAll();
    World world;
    world.AddSystem<InputSystem>();
    world.AddSystem<UiSystem>();
    world.AddSystem<PhysicsWorld>();
    auto& renderer = world.AddSystem<Renderer>(*context);
    world.BuildScene("Village", [](World& w) {
        SceneBuilder b(w);
        BuildVillage(b);
    });
    for (int i = 0; i < 5; ++i) world.Frame(0.02f);
    world.FindByPath("Player")->SetActive(false);
    Object* camera = world.FindByPath("Sedan/SedanCamera");
    camera->SetActive(true);
    if (state.range(0) == 1)
        camera->SetLocalPositionAndRotation({0, 2.6f, -6.5f}, Quat::Euler({12, 0, 0}));
    else
        camera->SetLocalPositionAndRotation({-0.35f, 1.25f, 0.2f}, Quat::Euler({6, 0, 0}));
    for (int i = 0; i < 3; ++i) {
        world.Frame(0.02f);
        context->Finish();
    }
    double cpu = 0;
    for (auto _ : state) {
        world.Frame(0.02f);
        context->Finish();
        cpu += renderer.LastFrameStats().cpuMilliseconds;
    }
    double n = double(state.iterations());
    state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["cpu_ms"] = cpu / n;
    state.counters["draw_calls"] = renderer.LastFrameStats().drawCalls;
}
BENCHMARK(BM_VillageFromTheCarCamera)->ArgName("view")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
