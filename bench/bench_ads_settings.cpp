// bench-deps: khutor_scenes khutor_app
// The menu-to-village switch (building the village and its first frame) and one headless
// frame of the village with its adverts, loading cover, settings screen and frame counter,
// once with the settings screen closed and once open. The rendered cases draw the village
// offscreen at 1280 x 720, each frame waited for with glFinish (fps is wall time): the map
// open and dragged, the sleep fade, the settings screen open at the default and at the
// highest grass settings. KHUTOR_BENCH_SHOT=dir saves each case's last frame there.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "BenchStore.h"
#include "platform/app/ScriptWorld.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"
#include "platform/services/AdProvider.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/UiSystem.h"
#include "scenes/GameScenes.h"
#include "scenes/VillagePlaces.h"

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

enum RenderedView { kMapDragged, kSleepFade, kSettingsDefault, kSettingsHighestGrass };
const char* const kViewNames[] = {"map_dragged", "sleep_fade", "settings", "settings_highest_grass"};

void VillageRendered(benchmark::State& state) {
    const auto view = RenderedView(state.range(0));
    Log::SetQuiet(true);
    auto context = RenderContext::CreateOffscreen(1280, 720);
    if (!context) {
        state.SkipWithError("no EGL device for offscreen rendering");
        return;
    }
    BenchStore store{"ads"};
    PreferenceStore::SetInt("messInfo", 1);
    if (view == kSleepFade) PreferenceStore::SetFloat("Fatigue", 50);
    if (view == kSettingsHighestGrass) {
        PreferenceStore::SetFloat("DetailDensity", 20);
        PreferenceStore::SetFloat("DetailDistance", 150);
        PreferenceStore::SetFloat("FarClipPlane", 1000);
    }
    {
        Game game;
        World& world = game.world;
        world.AddSystem<Renderer>(*context);
        world.LoadSceneImmediately(kVillageSceneIndex);
        auto frame = [&] {
            world.Frame(1.0f / 60);
            context->Finish();
        };
        ScriptWorld script(world, &VillagePlaces::Graph(), frame);
        UiSystem& ui = *world.GetSystem<UiSystem>();
        std::string error;
        auto click = [&](const char* name) {
            if (!ui.Click(name, error)) return false;
            frame();
            frame();
            return true;
        };
        // Past the loading cover.
        for (int i = 0; i < 8; ++i) world.Frame(0.5f);
        bool ready = true;
        InputSystem& input = *world.GetSystem<InputSystem>();
        constexpr int kFinger = 5;
        constexpr Vec2 kDragFrom{400, 360};
        switch (view) {
            case kMapDragged:
                // Two steps closer, so that the drag may move the view.
                ready = click("MapButton") && click("ZoomInButton");
                for (int i = 0; ready && i < 30; ++i) frame();
                ready = ready && click("ZoomInButton");
                for (int i = 0; ready && i < 30; ++i) frame();
                input.PointerDown(kFinger, kDragFrom);
                frame();
                break;
            case kSleepFade:
                ready = script.TeleportToPlace("Bed", error) && script.LookAt("Bed", error);
                frame();
                ready = ready && script.ClickText("СПАТЬ", error);
                break;
            case kSettingsDefault:
            case kSettingsHighestGrass: ready = click("SettingsButton"); break;
        }
        if (!ready) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (int i = 0; i < 3; ++i) frame();
        Object* mapCamera = world.FindByPath("MapCamera");
        const float startX = mapCamera ? mapCamera->Position().x : 0;
        float farthest = 0;
        int step = 0;
        for (auto _ : state) {
            if (view == kMapDragged)
                input.PointerMove(kFinger, {kDragFrom.x + 150 * std::sin(0.1f * float(++step)), kDragFrom.y});
            frame();
            if (view == kMapDragged && mapCamera)
                farthest = std::max(farthest, std::abs(mapCamera->Position().x - startX));
        }
        const double n = double(state.iterations());
        state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
        const RenderStats last = world.GetSystem<Renderer>()->LastFrameStats();
        state.counters["draw_calls"] = last.drawCalls;
        state.counters["triangles"] = last.triangles;
        // Shows that the view really moved (metres) and that the fade was still on screen.
        if (view == kMapDragged) state.counters["map_moved_m"] = farthest;
        if (view == kSleepFade) {
            Object* fade = world.FindByPath("SleepUi/SleepFade");
            state.counters["fade_on"] = fade && fade->ActiveInHierarchy() ? 1 : 0;
        }
        if (const char* dir = std::getenv("KHUTOR_BENCH_SHOT"))
            context->SavePng(std::string(dir) + "/village_" + kViewNames[view] + ".png");
    }
}
BENCHMARK(VillageRendered)
    ->ArgName("view")
    ->Arg(kMapDragged)
    ->Arg(kSettingsDefault)
    ->Arg(kSettingsHighestGrass)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);
// The fade lasts two seconds of game time (120 frames), so the case runs within it.
BENCHMARK(VillageRendered)
    ->ArgName("view")
    ->Arg(kSleepFade)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(100);

}  // namespace

BENCHMARK_MAIN();
