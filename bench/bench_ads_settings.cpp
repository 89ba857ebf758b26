// bench-deps: khutor_scenes
// The menu-to-village switch (building the village and its first frame) and one headless
// frame of the village with its adverts, loading cover, settings screen and frame counter,
// once with the settings screen closed and once open.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/AdProvider.h"
#include "platform/ui/UiSystem.h"
#include "scenes/GameScenes.h"

using namespace kh;

namespace {

struct Game {
    World world;
    Game() {
        Log::SetQuiet(true);
        world.AddSystem<InputSystem>();
        world.AddSystem<UiSystem>();
        world.AddSystem<PhysicsWorld>();
        world.AddSystem<AdProvider>(AdSettings{});
        RegisterGameScenes();
    }
};

void BM_MenuToVillage(benchmark::State& state) {
    Game game;
    for (auto _ : state) {
        state.PauseTiming();
        game.world.LoadSceneImmediately(kMenuSceneIndex);
        game.world.Frame(1.0f / 60);
        state.ResumeTiming();
        game.world.LoadSceneImmediately(kVillageSceneIndex);
        game.world.Frame(1.0f / 60);
    }
}
BENCHMARK(BM_MenuToVillage)->Unit(benchmark::kMillisecond);

void VillageFrame(benchmark::State& state, bool settingsOpen) {
    Game game;
    game.world.LoadSceneImmediately(kVillageSceneIndex);
    for (int i = 0; i < 10; ++i) game.world.Frame(1.0f / 60);
    if (settingsOpen) game.world.FindByPath("SettingsUi/SettingsPanel")->SetActive(true);
    for (int i = 0; i < 10; ++i) game.world.Frame(1.0f / 60);
    for (auto _ : state) game.world.Frame(0.02f);
}
void BM_VillageFrame(benchmark::State& state) { VillageFrame(state, false); }
void BM_VillageFrameSettingsOpen(benchmark::State& state) { VillageFrame(state, true); }
BENCHMARK(BM_VillageFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VillageFrameSettingsOpen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
