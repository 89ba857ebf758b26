// bench-deps: khutor_storage khutor_util khutor_app
// The per-frame save of the four needs, against rewriting a whole preferences file the
// way phone key-value stores commonly do. The files live in $KHUTOR_BENCH_DIR if set,
// else in a fresh folder under $TMPDIR or /tmp; run it on the disk the game will use.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/app/StoreFlushSystem.h"
#include "platform/base/Log.h"
#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/util/Format.h"

namespace {

using namespace kh;

constexpr int kKeys = 200;
const char* const kNeeds[] = {"Health", "Food", "Water", "Fatigue"};

std::string& BenchDir() {
    static std::string dir;
    return dir;
}

// 200 keys of the kinds a saved game holds: the needs, positions, counters, names.
void FillStore() {
    PreferenceStore::DeleteAll();
    for (const char* need : kNeeds) PreferenceStore::SetFloat(need, 100.0f);
    for (int i = 0; PreferenceStore::Keys().size() < size_t(kKeys); ++i) {
        switch (i % 3) {
            case 0:
                PreferenceStore::SetFloat(Format("Furniture_{0}_PosX", i), float(i) * 0.37f);
                break;
            case 1:
                PreferenceStore::SetInt(Format("Material{0}_bought", i), i * 10);
                break;
            default:
                PreferenceStore::SetString(Format("Bed{0}_PlantTime", i), "638500000000000000");
                break;
        }
    }
    PreferenceStore::Save();
}

void SetNeeds(int64_t frame) {
    float v = float(frame % 100000) * 0.001f;
    for (const char* need : kNeeds) PreferenceStore::SetFloat(need, v);
}

void OpenFilledStore() {
    PreferenceStore::Open(BenchDir() + "/prefs.db");
    FillStore();
}

// Runs `step` once per iteration and, besides the mean, reports single frames: now and
// then a save also folds the log back into the file (a checkpoint, with fsync), and that
// frame is the slow one.
template <class Step>
void TimeFrames(benchmark::State& state, Step step) {
    std::vector<double> frames;
    frames.reserve(size_t(state.max_iterations));
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        step();
        frames.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(frames.begin(), frames.end());
    auto at = [&](double q) {
        return frames[std::min(frames.size() - 1, size_t(q * double(frames.size())))];
    };
    state.counters["frame_p50_us"] = at(0.5);
    state.counters["frame_p999_us"] = at(0.999);
    state.counters["frame_max_us"] = frames.back();
}

void BM_StoreSaveNeeds(benchmark::State& state) {
    OpenFilledStore();
    int64_t frame = 0;
    TimeFrames(state, [&] {
        SetNeeds(++frame);
        PreferenceStore::Save();
    });
    PreferenceStore::Close();
}

void BM_StoreSaveNothingChanged(benchmark::State& state) {
    OpenFilledStore();
    for (auto _ : state) PreferenceStore::Save();
    PreferenceStore::Close();
}

// The same four writes, then the whole map serialised and the file replaced with
// temporary file, fsync and rename.
void BM_WholeFileRewrite(benchmark::State& state) {
    PreferenceStore::Close();  // in memory: only the map is used here
    FillStore();
    const std::string path = BenchDir() + "/prefs.json";
    int64_t frame = 0;
    for (auto _ : state) {
        SetNeeds(++frame);
        Json all = Json::object();
        for (const PreferenceEntry& e : PreferenceStore::Keys()) {
            switch (e.type) {
                case PreferenceType::Int:
                    all[e.key] = e.intValue;
                    break;
                case PreferenceType::Float:
                    all[e.key] = e.floatValue;
                    break;
                default:
                    all[e.key] = e.stringValue;
                    break;
            }
        }
        if (!Files::WriteAllTextAtomic(path, DumpCompact(all))) state.SkipWithError("write failed");
    }
    PreferenceStore::DeleteAll();
}

// The needs as the game keeps them: set in every Update, never flushed by themselves.
class NeedsWriter : public Component {
public:
    KH_COMPONENT(NeedsWriter)
    bool writes = false;
    int64_t frame = 0;
    void Update() override {
        if (writes) SetNeeds(++frame);
    }
};

// One frame of a world holding only that component, with or without the end-of-frame
// flush; the difference between the two is what the flush costs.
void RunFrames(benchmark::State& state, bool flush, bool needsChange) {
    OpenFilledStore();
    {
        World world;
        if (flush) world.AddSystem<StoreFlushSystem>();
        world.BuildScene("bench", [&](World& w) { w.CreateObject("Needs").AddComponent<NeedsWriter>().writes = needsChange; });
        world.Frame(0.02f);
        TimeFrames(state, [&] { world.Frame(0.02f); });
    }
    PreferenceStore::Close();
}

void BM_FrameWithoutFlush(benchmark::State& state) { RunFrames(state, false, false); }
void BM_FrameFlushNothingChanged(benchmark::State& state) { RunFrames(state, true, false); }
void BM_FrameFlushFourNeeds(benchmark::State& state) { RunFrames(state, true, true); }

BENCHMARK(BM_StoreSaveNeeds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithoutFlush)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_FrameFlushNothingChanged)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_FrameFlushFourNeeds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreSaveNothingChanged)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_WholeFileRewrite)->Unit(benchmark::kMicrosecond);

// Prints the usual table, then how many times faster the store's save is.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type == Run::RT_Iteration || median) {
                // Per-iteration real time in seconds; a median wins over single runs.
                double seconds = r.real_accumulated_time / double(r.iterations);
                if (median) seconds = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
                if (median || !medians_.count(r.run_name.function_name))
                    times_[r.run_name.function_name] = seconds;
                if (median) medians_[r.run_name.function_name] = true;
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto ours = times_.find("BM_StoreSaveNeeds"), theirs = times_.find("BM_WholeFileRewrite");
        if (ours == times_.end() || theirs == times_.end()) return;
        std::printf("Whole-file rewrite / store save of the needs: %.1fx (store %.1f us, rewrite %.1f us)\n",
                    theirs->second / ours->second, ours->second * 1e6, theirs->second * 1e6);
    }

private:
    std::map<std::string, double> times_;
    std::map<std::string, bool> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    Log::SetQuiet(true);
    const char* chosen = std::getenv("KHUTOR_BENCH_DIR");
    std::string made;
    if (chosen && *chosen) {
        BenchDir() = chosen;
        std::filesystem::create_directories(BenchDir());
    } else {
        const char* tmp = std::getenv("TMPDIR");
        made = std::string(tmp && *tmp ? tmp : "/tmp") + "/khutor-bench-XXXXXX";
        if (!mkdtemp(made.data())) return 1;
        BenchDir() = made;
    }
    benchmark::AddCustomContext("storage folder", BenchDir());

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PreferenceStore::Close();
    if (!made.empty()) std::filesystem::remove_all(made);
    return 0;
}
