// bench-deps: khutor_scenes
// One headless frame of the village with the player rig and the on-foot interface:
// game logic, one physics step and the interface, while the player walks to and fro;
// once as built, once with its content sixteen times over.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiSystem.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/VillageScene.h"

using namespace kh;

namespace {

// The village with its houses, trees and pond, plot and signposts built `copies` times
// over, in place: more static colliders for the physics step and more components casting
// the look ray every frame.
void WalkVillage(benchmark::State& state, int copies) {
    Log::SetQuiet(true);
    World world;
    world.AddSystem<InputSystem>();
    UiSystem& ui = world.AddSystem<UiSystem>();
    world.AddSystem<PhysicsWorld>();
    world.BuildScene("Village", [copies](World& w) {
        SceneBuilder b(w);
        Village v = BuildVillage(b);
        for (int i = 1; i < copies; ++i) {
            village::BuildHouses(b, v);
            village::BuildNature(b, v);
            village::BuildPlot(b, v);
            village::BuildSignpost(b, v);
        }
    });
    // 0.02 s frames: exactly one physics step in each.
    for (int i = 0; i < 50; ++i) world.Frame(0.02f);
    std::string error;
    int frame = 0;
    for (auto _ : state) {
        // Forward for two seconds, back for two: the player stays near the plot.
        if (frame % 100 == 0) ui.HoldJoystick({0, (frame / 100) % 2 ? -1.0f : 1.0f}, error);
        world.Frame(0.02f);
        ++frame;
    }
}

void VillageFrame(benchmark::State& state) {
    WalkVillage(state, 1);
}
BENCHMARK(VillageFrame)->Unit(benchmark::kMicrosecond);

void VillageFrameContent16(benchmark::State& state) {
    WalkVillage(state, 16);
}
BENCHMARK(VillageFrameContent16)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
