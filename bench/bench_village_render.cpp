// bench-deps: khutor_scenes
// The game's village, as a player sees it, rendered offscreen at 1280 x 720: the spawn
// view, the main street from the crossing and the walkers' view by Бабушка Валя; by day
// with shadows off and on, and at night with the street lamps lit. Each iteration is one
// whole frame waited for with glFinish, so fps is wall time. KHUTOR_BENCH_SHOT=dir saves the last frame there.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "RenderedFrames.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"
#include "platform/storage/PreferenceStore.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/VillageScene.h"
#include "settings/StoredSettings.h"
#include "world_time/TimeController.h"

using namespace kh;

namespace {

enum View { kSpawn, kStreet, kWalkers };

// Night: the clock set to 03:00, when the street lamps are lit.
void MakeNight(World& world, Village& v) {
    v.clock->SetCurrentTime(0.5f);
    for (int i = 0; i < 5; ++i) world.Frame(1.0f / 60);
}

// KHUTOR_BENCH_HIDE=A,B,... switches off the top-level objects of those names, to see
// what each part of the village costs.
void HideNamed(World& world) {
    const char* list = std::getenv("KHUTOR_BENCH_HIDE");
    if (!list) return;
    std::string names = std::string(",") + list + ",";
    world.VisitAll([&](Object& o) {
        if (!o.Parent() && names.find("," + o.Name() + ",") != std::string::npos) o.SetActive(false);
        return true;
    });
}

void VillageRender(benchmark::State& state) {
    const View view = View(state.range(0));
    const bool shadows = state.range(1) != 0, night = state.range(2) != 0;
    Log::SetQuiet(true);
    auto context = RenderContext::CreateOffscreen(1280, 720);
    if (!context) {
        state.SkipWithError("no EGL device for offscreen rendering");
        return;
    }
    // The welcome page already read, as in every game after the first minute.
    PreferenceStore::SetInt("messInfo", 1);
    // The village applies the stored shadow quality when it starts: soft shadows with a
    // 1024 map for the shadow cases, none (the fresh store's choice) for the others.
    if (shadows)
        PreferenceStore::SetInt(StoredSettings::kShadowQualityKey, 1);
    else
        PreferenceStore::DeleteKey(StoredSettings::kShadowQualityKey);
    {
        World world;
        world.AddSystem<InputSystem>();
        world.AddSystem<UiSystem>();
        world.AddSystem<PhysicsWorld>();
        auto& renderer = world.AddSystem<Renderer>(*context);
        Village v;
        world.BuildScene("Village", [&](World& w) {
            SceneBuilder b(w);
            v = BuildVillage(b);
        });
        if (v.loadingUi) v.loadingUi->SetActive(false);  // the picture, not the first seconds' cover
        for (int i = 0; i < 5; ++i) world.Frame(1.0f / 60);
        if ((QualitySettings::Shadows() != ShadowQuality::Disable) != shadows) {
            state.SkipWithError("the village did not take the shadow setting");
            return;
        }
        if (view == kStreet) {
            // At the crossing, looking east along the main street.
            v.rig.mover->SetEnabled(false);
            v.rig.body->SetPosition({246, 0, 247});
            v.rig.body->SetRotation(Quat::Euler(0, 85, 0));
        } else if (view == kWalkers) {
            // Behind Бабушка Валя, looking over her plate and marker to walker W2 on the pavement.
            v.rig.mover->SetEnabled(false);
            v.rig.body->SetPosition({304, 0, 288});
            v.rig.body->SetRotation(Quat::Euler(0, -156, 0));
        }
        if (night) MakeNight(world, v);
        HideNamed(world);
        bench::TimeRenderedFrames(state, world, *context, renderer);
        if (const char* dir = std::getenv("KHUTOR_BENCH_SHOT"))
            context->SavePng(std::string(dir) + "/village_" +
                             (view == kStreet ? "street" : view == kWalkers ? "walkers" : "spawn") +
                             (shadows ? "_shadows" : "") + (night ? "_night" : "") + ".png");
    }
    PreferenceStore::DeleteKey(StoredSettings::kShadowQualityKey);
    QualitySettings::SetShadows(ShadowQuality::Disable);
}
BENCHMARK(VillageRender)
    ->ArgNames({"street", "shadows", "night"})
    ->Args({kSpawn, 0, 0})
    ->Args({kSpawn, 1, 0})
    ->Args({kStreet, 0, 0})
    ->Args({kStreet, 1, 0})
    ->Args({kStreet, 0, 1})
    ->Args({kWalkers, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
