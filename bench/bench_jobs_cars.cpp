// bench-deps: khutor_scenes khutor_jobs khutor_props
// The car jobs and the scatterer: one bag loaded into the cargo area (the look ray, the
// grid and the copy), the rubbish actions' share of a village frame while the job runs,
// both of the village's scatterings at start, and one copy on a plot with no free spot.
#include <benchmark/benchmark.h>

#include "jobs/TakeFromCar.h"
#include "jobs/TakeTrash.h"
#include "jobs/TrashCounter.h"
#include "jobs/TrashWorkTrigger.h"
#include "jobs/UploadTrash.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Terrain.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/UiSystem.h"
#include "player/MyObjectTag.h"
#include "props/ObjectsGenerator.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/VillageScene.h"

using namespace kh;

namespace {

// Times only upload->Load(). The scene is the least that call needs: a camera, a hold point under
// it, a cargo zone ahead and a giver with its job running. Each iteration puts a new bag in the
// hold with the clock stopped.
void BagLoad(benchmark::State& state) {
    Log::SetQuiet(true);
    PreferenceStore::DeleteAll();
    World world;
    world.AddSystem<PhysicsWorld>();
    Object *hold = nullptr, *zone = nullptr, *bag = nullptr;
    UploadTrash* upload = nullptr;
    world.BuildScene("load", [&](World& w) {
        Object& cam = w.CreateObject("MainCamera");
        cam.SetTag("MainCamera");
        cam.SetPosition({0, 1.6f, 0});
        cam.AddComponent<Camera>();
        hold = &w.CreateObject("HoldPoint", &cam);
        Object& z = w.CreateObject("TrashZone");
        // At the camera's height and 2 m along z. With a depth of 2.02 the near face is at z =
        // 0.99, so the camera stands outside the box and a look ray straight ahead meets it.
        z.SetPosition({0, 1.6f, 2});
        auto& box = z.AddComponent<BoxCollider>();
        box.size = {1.62f, 1, 2.02f};
        z.AddComponent<MyObjectTag>().objectTag = "TrashZone";
        zone = &z;
        bag = &w.CreateTemplate("TrashBag");
        bag->AddComponent<MyObjectTag>().objectTag = "TrashBag";
        Object& stacked = w.CreateTemplate("TrashBagStacked");
        stacked.AddComponent<MeshRenderer>(Primitives::Box({0.4f, 0.5f, 0.5f}), nullptr);
        auto& giver = w.CreateObject("Giver").AddComponent<TrashWorkTrigger>();
        giver.SetWorkState(true);
        auto& u = w.CreateObject("RubbishJob").AddComponent<UploadTrash>();
        u.trashTrigger = &giver;
        u.materialHold = hold;
        u.trashBagTemplate = &stacked;
        upload = &u;
    });
    world.Frame(0.02f);
    for (auto _ : state) {
        state.PauseTiming();
        // Keeps the zone from filling up over the run. By size alone 4 x 2 x 4 = 32 of the 0.4 x
        // 0.5 x 0.5 boxes fit, so emptying at 16 leaves room. Going up by index relies on Destroy
        // taking effect only in the frame below; children leaving at once would shift the rest and
        // some would be skipped.
        if (zone->ChildCount() >= 16)
            for (int i = 0; i < zone->ChildCount(); ++i) world.Destroy(zone->GetChild(i));
        world.Instantiate(*bag, hold);
        world.Frame(0.02f);
        state.ResumeTiming();
        upload->Load();
        state.PauseTiming();
        // Work that Load leaves to later frames, such as deferred destruction, is run here,
        // outside the measurement.
        world.Frame(0.02f);
        world.Frame(0.02f);
        state.ResumeTiming();
    }
}
// A fixed count, because the library otherwise picks one from the timed part alone, and the
// untimed frames around each short Load would stretch the run.
BENCHMARK(BagLoad)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The full village, built and run for ten frames (0.2 s of game time) in the constructor, so a
// benchmark that creates it before its loop leaves start-up out of the timing.
struct Village {
    World world;
    Village() {
        world.AddSystem<InputSystem>();
        world.AddSystem<UiSystem>();
        world.AddSystem<PhysicsWorld>();
        world.BuildScene("Village", [](World& w) {
            SceneBuilder b(w);
            BuildVillage(b);
        });
        for (int i = 0; i < 10; ++i) world.Frame(0.02f);
    }
};

// The four rubbish actions' look rays, standing at the first bin with the job running.
void RubbishActionsUpdate(benchmark::State& state) {
    Log::SetQuiet(true);
    // Must come before the village is built, so that no saved progress from an earlier benchmark
    // shapes the scene.
    PreferenceStore::DeleteAll();
    Village v;
    v.world.FindFirst<TrashWorkTrigger>()->SetWorkState(true);
    Object* player = v.world.FindByPath("Player");
    player->SetPosition({208, 0.05f, 282});
    // Sets the world rotation, so the view's heading no longer depends on how the player is
    // turned.
    Camera::Main()->GetObject().SetRotation(Quat::Euler(30, 0, 0));
    // Lets the moved player and camera reach the physics world before rays are cast.
    for (int i = 0; i < 3; ++i) v.world.Frame(0.02f);
    auto* take = v.world.FindFirst<TakeTrash>();
    auto* upload = v.world.FindFirst<UploadTrash>();
    auto* fromCar = v.world.FindFirst<TakeFromCar>();
    auto* counter = v.world.FindFirst<TrashCounter>();
    // Calls the updates directly, with no world frame, so physics and UI stay out. The result is
    // the sum of the four, not a time for each.
    for (auto _ : state) {
        take->Update();
        upload->Update();
        fromCar->Update();
        counter->Update();
    }
}
BENCHMARK(RubbishActionsUpdate)->Unit(benchmark::kMicrosecond);

// Both scatterings of the village (the orchard's apples and the meadow's stones) as at start.
void VillageScatterings(benchmark::State& state) {
    Log::SetQuiet(true);
    PreferenceStore::DeleteAll();
    Village v;
    std::vector<ObjectsGenerator*> scatterers = v.world.FindAll<ObjectsGenerator>();
    for (auto _ : state) {
        for (ObjectsGenerator* s : scatterers) s->Scatter();
        state.PauseTiming();
        v.world.Frame(0.02f);  // the previous copies go
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(scatterers.size()) + " scatterers");
}
BENCHMARK(VillageScatterings)->Unit(benchmark::kMillisecond);

// One copy asked for on a plot a shed covers whole: 100 x 100 draws and 100 overlap tests.
void BlockedPlotCopy(benchmark::State& state) {
    Log::SetQuiet(true);
    World world;
    world.AddSystem<PhysicsWorld>();
    ObjectsGenerator* scatter = nullptr;
    world.BuildScene("blocked", [&](World& w) {
        Object& ground = w.CreateObject("Terrain");
        ground.SetTag("Terrain");
        auto& terrain = ground.AddComponent<Terrain>(std::make_shared<TerrainData>(33, Vec3{32, 10, 32}));
        Object& shed = w.CreateObject("Shed");
        shed.SetPosition({16, 1, 16});
        // Spans -4 to 36 in x and z, while the plot runs from 4 to 28, so every point of the plot
        // lies at least 8 m inside the shed.
        shed.AddComponent<BoxCollider>().size = {40, 4, 40};
        Object& t = w.CreateTemplate("Stone");
        Object& plot = w.CreateObject("Plot");
        auto& g = plot.AddComponent<ObjectsGenerator>();
        g.objectToSpawn = &t;
        g.objectCountMin = 1;
        g.objectCountMax = 2;
        g.terrain = &terrain;
        // Listed in order around the square; swapping two neighbours would make the outline cross
        // itself.
        for (Vec2 c : {Vec2{4, 4}, Vec2{28, 4}, Vec2{28, 28}, Vec2{4, 28}}) {
            Object& marker = w.CreateObject("Corner", &plot);
            marker.SetPosition({c.x, 0, c.y});
            g.polygonVerticesTransforms.emplace_back(&marker);
        }
        scatter = &g;
    });
    world.Frame(0.02f);
    // No frame is needed between runs, since a blocked plot leaves no copies to clear away.
    for (auto _ : state) scatter->Scatter();
}
BENCHMARK(BlockedPlotCopy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
