// bench-deps: khutor_scenes khutor_jobs
// The woodcutter's and the postman's components in the village: their own updates with
// both jobs running (the axe in the hand, letters due), and the whole village frame with
// two halves of a split log flying.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CountingNew.h"
#include "jobs/Axe.h"
#include "jobs/PostmanWork.h"
#include "jobs/TakePutObjects.h"
#include "jobs/TakeTool.h"
#include "jobs/WorkChopTrigger.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/Files.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/UiSystem.h"
#include "quests/CollectObjects.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/VillageScene.h"

using namespace kh;

namespace {

// A store in a fresh folder for the duration of the process.
struct BenchStore {
    BenchStore() {
        const char* tmp = std::getenv("TMPDIR");
        std::string made = std::string(tmp && *tmp ? tmp : "/tmp") + "/khutor-bench-jobs-XXXXXX";
        if (mkdtemp(made.data())) dir = made;
        Files::SetDataDirectory(dir);
        PreferenceStore::Open(dir + "/prefs.db");
    }
    ~BenchStore() {
        PreferenceStore::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir;
};

// The village with a postman's run of three letters restored, the chopping job started,
// the axe in the hand and the player at the stump looking at it.
struct JobsRun {
    JobsRun() {
        Log::SetQuiet(true);
        PreferenceStore::SetInt("messInfo", 1);
        PreferenceStore::SetInt("AtWork", 1);
        PreferenceStore::SetInt("NumberEmails", 3);
        PreferenceStore::SetInt("ActiveBoxCount", 3);
        for (int i = 0; i < 3; ++i) PreferenceStore::SetInt("ActiveBox_" + std::to_string(i), i * 4);
        world.AddSystem<InputSystem>();
        world.AddSystem<UiSystem>();
        world.AddSystem<PhysicsWorld>();
        world.BuildScene("Village", [this](World& w) {
            SceneBuilder b(w);
            village = BuildVillage(b);
        });
        Frames(5);
        tool = world.FindFirst<TakeTool>();
        logs = world.FindFirst<TakePutObjects>();
        axe = world.FindFirst<Axe>();
        post = world.FindFirst<PostmanWork>();
        for (CollectObjects* c : world.FindAll<CollectObjects>())
            if (c->objectTag == "FirewoodPiece") pieces = c;
        tool->SetCanTake(true);
        logs->SetCanCollect(true);
        pieces->SetCanCollect(true);
        Object& body = *village.rig.body;
        body.SetPosition({189.8f, 0, 153});
        body.SetRotation(Quat::Euler(0, 90, 0));
        village.rig.camera->SetLocalRotation(Quat::Euler(11, 0, 0));
        Frames(2);
        Object& axeTool = *world.FindByPath("WoodcutterAxe");
        axeTool.SetParent(village.rig.holdPoint.Get(), false);
        axeTool.SetLocalPositionAndRotation(tool->positionMaterial, Quat::Identity());
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.0f / 60);
    }
    BenchStore store;
    World world;
    Village village;
    TakeTool* tool = nullptr;
    TakePutObjects* logs = nullptr;
    CollectObjects* pieces = nullptr;
    Axe* axe = nullptr;
    PostmanWork* post = nullptr;
};

void JobComponentsUpdate(benchmark::State& state) {
    JobsRun run;
    std::vector<Component*> parts = {run.tool, run.logs, run.pieces, run.axe, run.post};
    for (Component* c : parts) c->Update();
    const long before = allocations.load();
    for (auto _ : state)
        for (Component* c : parts) c->Update();
    state.counters["allocations"] = double(allocations.load() - before) / double(state.iterations());
    state.counters["components"] = double(parts.size());
}
BENCHMARK(JobComponentsUpdate)->Unit(benchmark::kMicrosecond);

// The frame in which a log laid on the stump is split: the log joins the static world
// and leaves it, the halves join as bodies (once per chop, not per frame).
void SplitFrame(benchmark::State& state) {
    JobsRun run;
    Object& stump = *run.world.FindByPath("WoodcutterYard/Stump");
    Object& logTemplate = *run.logs->takeObjectTemplate;
    for (auto _ : state) {
        state.PauseTiming();
        for (Object* piece : run.world.FindAllWithTag("FirewoodPiece")) run.world.Destroy(piece);
        run.world.Frame(1.0f / 60);
        Object& log = run.world.Instantiate(logTemplate, &stump);
        log.SetLocalPosition(run.logs->positionPut);
        run.world.Frame(1.0f / 60);
        state.ResumeTiming();
        run.axe->isChop = true;
        run.axe->OnTriggerEnter(*log.GetComponent<Collider>());
        run.world.Frame(1.0f / 60);
    }
}
BENCHMARK(SplitFrame)->Unit(benchmark::kMicrosecond);

// The village's frame with every job running and two halves in the air: they are thrown
// again from the spawn every 30 frames, before they come to rest.
void VillageFrameHalvesFlying(benchmark::State& state) {
    JobsRun run;
    Object& stump = *run.world.FindByPath("WoodcutterYard/Stump");
    Object& log = run.world.Instantiate(*run.logs->takeObjectTemplate, &stump);
    log.SetLocalPosition(run.logs->positionPut);
    run.world.Frame(1.0f / 60);
    run.axe->isChop = true;
    run.axe->OnTriggerEnter(*log.GetComponent<Collider>());
    run.world.Frame(1.0f / 60);
    std::vector<Object*> halves = run.world.FindAllWithTag("FirewoodPiece");
    Object& spawn = *run.axe->spawn;
    std::vector<Vec3> start;
    std::vector<Quat> turn;
    for (Object* h : halves) {
        start.push_back(spawn.Position());
        turn.push_back(h->Rotation());
    }
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 30 == 0) {
            state.PauseTiming();
            for (size_t i = 0; i < halves.size(); ++i) {
                halves[i]->SetPositionAndRotation(start[i], turn[i]);
                auto* body = halves[i]->GetComponent<Rigidbody>();
                body->Stop();
                body->AddForce(halves[0]->Right() * (i == 0 ? Axe::kSplitForce : -Axe::kSplitForce));
            }
            state.ResumeTiming();
        }
        run.world.Frame(1.0f / 60);
    }
    state.counters["halves"] = double(halves.size());
}
BENCHMARK(VillageFrameHalvesFlying)->Unit(benchmark::kMicrosecond);

void VillageFrameWithJobs(benchmark::State& state) {
    JobsRun run;
    for (auto _ : state) run.world.Frame(1.0f / 60);
}
BENCHMARK(VillageFrameWithJobs)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
