// bench-deps: khutor_core
// Frame-loop overhead, event raise and scene build costs of the engine core.
#include <benchmark/benchmark.h>

#include "platform/core/Event.h"
#include "platform/core/World.h"

using namespace kh;

namespace {

struct Idle : Component {
    KH_COMPONENT(Idle)
};

// One event shared by all subscribers; being a function static, it outlives the World of each run.
Event& BenchEvent() {
    static Event e;
    return e;
}

struct Subscriber : Component {
    KH_COMPONENT(Subscriber)
    int hits = 0;
    // Add and Remove are paired, so a disabled subscriber is no longer called by Raise.
    void OnEnable() override { BenchEvent().Add(this, &Subscriber::Hit); }
    void OnDisable() override { BenchEvent().Remove(this, &Subscriber::Hit); }
    void Hit() { ++hits; }
};

// 2,000 objects in a shallow tree carrying 5,000 components in all.
void BuildIdleScene(World& w) {
    // Each root has 19 children, so 100 roots give 100 * (1 + 19) = 2,000 objects, no deeper than
    // two levels.
    for (int r = 0; r < 100; ++r) {
        Object& root = w.CreateObject("root" + std::to_string(r));
        for (int c = 0; c < 19; ++c) {
            Object& o = w.CreateObject("o", &root);
            o.AddComponent<Idle>();
            o.AddComponent<Idle>();
            if (c % 2 == 0) o.AddComponent<Idle>();
        }
        root.AddComponent<Idle>();
        root.AddComponent<Idle>();
        root.AddComponent<Idle>();
        root.AddComponent<Idle>();
        root.AddComponent<Idle>();
    }
}

void BM_FrameOverhead(benchmark::State& state) {
    World w;
    w.BuildScene("bench", BuildIdleScene);
    // One frame runs before the loop, which keeps first-frame work out of the timing;
    // BM_BuildAndStart2000 measures that work instead.
    w.Frame(0.02f);
    for (auto _ : state) w.Frame(1.0f / 60.0f);
    state.counters["components"] = double(5000);
}
BENCHMARK(BM_FrameOverhead)->Unit(benchmark::kMicrosecond);

void BM_RaiseTo500(benchmark::State& state) {
    World w;
    for (int i = 0; i < 500; ++i) w.CreateObject("s").AddComponent<Subscriber>();
    for (auto _ : state) BenchEvent().Raise();
    // Drops the 500 subscriptions, so that a repeated run does not raise into entries left by the
    // previous one.
    BenchEvent().Clear();
}
BENCHMARK(BM_RaiseTo500)->Unit(benchmark::kMicrosecond);

void BM_BuildAndStart2000(benchmark::State& state) {
    for (auto _ : state) {
        // The World lives inside the loop, so its destruction is timed together with the build and
        // the first frame.
        World w;
        w.BuildScene("bench", BuildIdleScene);
        w.Frame(0.02f);
        benchmark::DoNotOptimize(w.RootCount());
    }
}
BENCHMARK(BM_BuildAndStart2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
