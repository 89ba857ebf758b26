// bench-deps: khutor_render khutor_ui khutor_input
// The village-sized scene (500 x 500 terrain with grass, 300 houses, 5,000 props,
// 1,500 trees, 40 lamps) rendered offscreen at 1280 x 720: by day with shadows off and
// on, and with the lamps lit.
// Each iteration is one whole frame, waited for until the GPU (llvmpipe) finished it;
// frames per second come from wall time. cpu_ms is the time the renderer spent issuing
// the frame. KHUTOR_BENCH_SHOT=dir saves the last frame of each run there.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"
#include "platform/render/TestYard.h"
#include "platform/ui/UiSystem.h"

namespace {

void RenderScene(benchmark::State& state, const char* name, void (*build)(kh::World&), bool shadows, bool lamps) {
    kh::Log::SetQuiet(true);
    auto context = kh::RenderContext::CreateOffscreen(1280, 720);
    if (!context) {
        state.SkipWithError("no EGL device for offscreen rendering");
        return;
    }
    kh::QualitySettings::SetShadows(shadows ? kh::ShadowQuality::All : kh::ShadowQuality::Disable);
    kh::QualitySettings::SetShadowResolution(kh::ShadowResolution::Medium);
    {
        kh::World world;
        world.AddSystem<kh::InputSystem>();
        world.AddSystem<kh::UiSystem>();
        auto& renderer = world.AddSystem<kh::Renderer>(*context);
        world.BuildScene(name, build);
        if (lamps)
            world.VisitAll([](kh::Object& o) {
                if (o.Name() == "LampLight") o.SetActive(true);
                return true;
            });
        // The first frames upload meshes and build the terrain; they are not measured.
        for (int i = 0; i < 3; ++i) {
            world.Frame(1.0f / 60);
            context->Finish();
        }
        double cpu = 0;
        kh::RenderStats last;
        for (auto _ : state) {
            world.Frame(1.0f / 60);
            context->Finish();
            last = renderer.LastFrameStats();
            cpu += last.cpuMilliseconds;
        }
        double n = double(state.iterations());
        state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
        state.counters["cpu_ms"] = cpu / n;
        state.counters["draw_calls"] = last.drawCalls;
        state.counters["instances"] = last.instances;
        state.counters["triangles"] = last.triangles;
        if (const char* dir = std::getenv("KHUTOR_BENCH_SHOT"))
            context->SavePng(std::string(dir) + "/" + name + (shadows ? "_shadows" : "") + (lamps ? "_lamps" : "") + ".png");
    }
    kh::QualitySettings::SetShadows(kh::ShadowQuality::Disable);
}

// Day (the lamps out), with shadows off and on, and the same with all 40 lamps lit.
void BM_VillageFrame(benchmark::State& state) {
    RenderScene(state, "village", kh::BuildTestVillage, state.range(0) != 0, state.range(1) != 0);
}
BENCHMARK(BM_VillageFrame)
    ->ArgNames({"shadows", "lamps"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);

void BM_YardFrame(benchmark::State& state) { RenderScene(state, "yard", kh::BuildTestYard, state.range(0) != 0, false); }
BENCHMARK(BM_YardFrame)->ArgName("shadows")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
