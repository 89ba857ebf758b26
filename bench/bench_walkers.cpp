// bench-deps: khutor_scenes khutor_props khutor_anim khutor_render khutor_physics
#include "CountingNew.h"

// The walkers and everything that turns to the viewer, on their own: three walkers
// striding along their paths (path, limbs, the volume ahead), eight villagers' heads
// following the camera, and thirty plates and markers turning to it, while the camera
// moves. The frame must stay within 40 µs and allocate nothing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/anim/AnimSystem.h"
#include "platform/anim/HeadLookAt.h"
#include "platform/anim/PathFollower.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "props/Billboard.h"
#include "props/LookAtCameraYOnly.h"
#include "props/LookAtTarget.h"
#include "props/StopOnTrigger.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/VillagerKit.h"

using namespace kh;

namespace {

void BM_WalkersAndFacingFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    World world;
    world.AddSystem<AnimSystem>();
    Object* camera = nullptr;
    world.BuildScene("walkers", [&](World& w) {
        SceneBuilder b(w);
        camera = &w.CreateObject("MainCamera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Camera>();
        for (int i = 0; i < 3; ++i) {
            SceneNode walker = b.Root("Walker_" + std::to_string(i));
            auto& path = walker.Add<PathFollower>();
            for (int k = 0; k < 140; ++k) path.points.push_back({float(k), 0, float(i) * 5});
            path.speed = 1.4f;
            village::BuildWalkingFigure(walker, Color{0.5f, 0.3f, 0.3f}, Color{0.2f, 0.2f, 0.2f});
            SceneNode ahead = walker.Child("WayAhead").At({0, 1, 1.9f});
            ahead.Add<BoxCollider>().SetTrigger(true);
            ahead.Add<StopOnTrigger>();
        }
        for (int i = 0; i < 8; ++i) {
            SceneNode villager = b.Root("Villager_" + std::to_string(i)).At({float(i) * 6, 0, 20});
            SceneNode head = villager.Child("Head").At({0, 1.6f, 0});
            auto& look = villager.Add<HeadLookAt>();
            look.head = &head.Obj();
            auto& follow = villager.Add<LookAtTarget>();
            follow.animationController = &look;
            follow.target = camera;
            villager.Child("NamePlate").At({0, 2, 0}).Add<LookAtCameraYOnly>();
        }
        for (int i = 0; i < 22; ++i)
            b.Root("Marker_" + std::to_string(i)).At({float(i) * 3, 2.4f, 30}).Add<Billboard>();
    });
    world.Frame(1.0f / 60);
    float t = 0;
    auto frame = [&] {
        t += 1.0f / 60;
        camera->SetPositionAndRotation({20 + 10 * std::sin(t), 1.6f, 5 + 3 * std::cos(t)},
                                       Quat::Euler(5, t * 40, 0));
        world.Frame(1.0f / 60);
    };
    for (int i = 0; i < 120; ++i) frame();
    long before = allocations.load();
    for (auto _ : state) frame();
    state.counters["allocs_per_frame"] = double(allocations.load() - before) / double(state.iterations());
}
BENCHMARK(BM_WalkersAndFacingFrame)->Unit(benchmark::kMicrosecond);

// The same world without a single walker, head or plate: the frame's own cost, for the share.
void BM_EmptyFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    World world;
    world.AddSystem<AnimSystem>();
    world.BuildScene("empty", [&](World& w) {
        Object& camera = w.CreateObject("MainCamera");
        camera.SetTag("MainCamera");
        camera.AddComponent<Camera>();
    });
    for (auto _ : state) world.Frame(1.0f / 60);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
