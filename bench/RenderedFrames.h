#pragma once
// Times whole rendered frames of a built world: a few frames to settle, then one frame an
// iteration waited for with glFinish, so fps is wall time; reports fps, the renderer's CPU
// time per frame, and the last frame's draw calls and triangles.
#include <benchmark/benchmark.h>

#include "platform/core/World.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"

namespace kh::bench {

inline void TimeRenderedFrames(benchmark::State& state, World& world, RenderContext& context,
                               Renderer& renderer) {
    for (int i = 0; i < 3; ++i) {
        world.Frame(1.0f / 60);
        context.Finish();
    }
    double cpu = 0;
    RenderStats last;
    for (auto _ : state) {
        world.Frame(1.0f / 60);
        context.Finish();
        last = renderer.LastFrameStats();
        cpu += last.cpuMilliseconds;
    }
    const double n = double(state.iterations());
    state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["cpu_ms"] = cpu / n;
    state.counters["draw_calls"] = last.drawCalls;
    state.counters["triangles"] = last.triangles;
}

}  // namespace kh::bench
