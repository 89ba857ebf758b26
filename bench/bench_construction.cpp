// bench-deps: khutor_scenes khutor_construction
// The building site: a village frame with every zone full, a unit in the hand and its
// ghosts showing; the construction components' own share of it; one installation with
// its save (18 modules and 9 pickers listening); and the start that lays out 69 units and
// rebuilds a half-built house.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "construction/BuildingManager3.h"
#include "construction/ButtonShowMaterial.h"
#include "construction/MaterialPicker2.h"
#include "construction/ShopManager.h"
#include "construction/ShowButtonBuilding3.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/UiSystem.h"
#include "player/MyObjectTag.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/ConstructionData.h"
#include "scenes/village/VillageScene.h"

using namespace kh;

namespace {

// A store in its own folder: $KHUTOR_BENCH_DIR (tmpfs or a disk) or /tmp.
struct BenchStore {
    std::string dir;
    BenchStore() {
        const char* base = std::getenv("KHUTOR_BENCH_DIR");
        dir = std::string(base && *base ? base : "/tmp") + "/khutor-bench-construction";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        PreferenceStore::Close();
        PreferenceStore::Open(dir + "/prefs.db");
    }
    ~BenchStore() {
        PreferenceStore::Close();
        std::filesystem::remove_all(dir);
    }
};

void FullZonesHalfHouse() {
    for (const auto& m : village::kMaterials) {
        PreferenceStore::SetInt(std::string(m.tag) + "_bought", m.count);
        PreferenceStore::SetInt(std::string(m.tag) + "_inBox", m.count);
    }
    for (const char* id : {"M01", "M02", "M03", "M04", "M05", "M06", "M07", "M08", "M09"})
        PreferenceStore::SetInt(std::string("House_") + id, 99);  // clamped to complete
    PreferenceStore::SetInt("House_M10", 0);
    PreferenceStore::SetInt("Finish_Home", 9);
}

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
    // A beam in the hand (its ghosts show on the next frame) and the look on a ghost.
    void HoldBeamLookingAtCeiling() {
        Object* hold = world.FindByPath("HoldPoint");
        world.Instantiate(*world.FindTemplate("Hand_Mat_Beam"), hold);
        Object* player = world.FindByPath("Player");
        player->SetPosition({312.5f, 0.7f, 188.5f});
        Camera::Main()->GetObject().SetRotation(Quat::Euler(-40, -45, 0));
        for (int i = 0; i < 5; ++i) world.Frame(0.02f);
    }
};

void SiteFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    BenchStore store;
    FullZonesHalfHouse();
    Village v;
    v.HoldBeamLookingAtCeiling();
    for (auto _ : state) v.world.Frame(0.02f);
}
BENCHMARK(SiteFrame)->Unit(benchmark::kMicrosecond);

// What the construction code adds to every frame: the two look-ray watchers (the modules
// and pickers only react to events).
void SiteConstructionUpdates(benchmark::State& state) {
    Log::SetQuiet(true);
    BenchStore store;
    FullZonesHalfHouse();
    Village v;
    v.HoldBeamLookingAtCeiling();
    auto* take = v.world.FindFirst<ButtonShowMaterial>();
    auto* install = v.world.FindFirst<ShowButtonBuilding3>();
    for (auto _ : state) {
        take->Update();
        install->Update();
    }
}
BENCHMARK(SiteConstructionUpdates)->Unit(benchmark::kMicrosecond);

// Scene start with 69 units to lay out and 18 modules to restore, against the same start
// with nothing saved.
void SiteStart(benchmark::State& state) {
    Log::SetQuiet(true);
    BenchStore store;
    if (state.range(0)) FullZonesHalfHouse();
    for (auto _ : state) {
        Village v;
        benchmark::DoNotOptimize(&v);
    }
    state.SetLabel(state.range(0) ? "full zones, half-built house" : "nothing saved");
}
BENCHMARK(SiteStart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One installation: the click's event through 18 modules, the unit consumed, the counter
// written and saved, then the frame in which the zone's count is saved.
void Installation(benchmark::State& state) {
    Log::SetQuiet(true);
    BenchStore store;
    World world;
    world.AddSystem<PhysicsWorld>();
    auto solid = Material::Create("Solid"), ghost = Material::Create("Ghost");
    constexpr int kElements = 2100;
    Object *hold = nullptr, *zone = nullptr, *hand = nullptr, *unit = nullptr;
    BuildingManager3* active = nullptr;
    MaterialPicker2* picker = nullptr;
    world.BuildScene("install", [&](World& w) {
        Object& cam = w.CreateObject("MainCamera");
        cam.SetTag("MainCamera");
        cam.SetPosition({0, 1, 0});
        cam.AddComponent<Camera>();
        hold = &w.CreateObject("HoldPoint", &cam);
        hand = &w.CreateTemplate("Hand");
        hand->SetTag("BuildingMaterial");
        hand->AddComponent<MyObjectTag>().objectTag = "Mat_Block";
        unit = &w.CreateTemplate("Unit");
        unit->AddComponent<MeshRenderer>(Primitives::Box({0.5f, 0.5f, 0.5f}), solid);
        for (int z = 0; z < 9; ++z) {
            Object& o = w.CreateObject("Zone" + std::to_string(z));
            o.SetPosition({-10, 0, float(z)});
            o.AddComponent<BoxCollider>().size = {3, 3, 3};
            auto& p = o.AddComponent<MaterialPicker2>();
            p.itemName = "Zone" + std::to_string(z);
            if (z == 0) {
                picker = &p;
                zone = &o;
            }
        }
        for (int m = 0; m < 18; ++m) {
            Object& mo = w.CreateObject("M" + std::to_string(m));
            auto& bm = mo.AddComponent<BuildingManager3>();
            bm.materialHold = hold;
            bm.saveKey = "House_M" + std::to_string(m);
            bm.myTag = "Mat_Block";
            bm.constructionMaterial = solid;
            bm.transparentMaterial = ghost;
            if (m != 0) continue;
            for (int i = 0; i < kElements; ++i) {
                Object& e = w.CreateObject("E", &mo);
                e.SetPosition({0, 1, 3});
                e.AddComponent<BoxCollider>();
                e.AddComponent<MyObjectTag>().objectTag = "Mat_Block";
                e.SetActive(false);
                bm.constructionElements.push_back(&e);
            }
            active = &bm;
        }
    });
    world.Frame(0.02f);
    for (auto _ : state) {
        state.PauseTiming();
        world.Instantiate(*hand, hold);
        Object& u = world.Instantiate(*unit, zone);
        u.SetActive(false);
        picker->takenUnit = &u;
        Object& next = *active->constructionElements[size_t(active->currentMaterialIndex)];
        next.SetActive(true);
        if (active->currentMaterialIndex > 0)
            active->constructionElements[size_t(active->currentMaterialIndex - 1)]->SetActive(false);
        state.ResumeTiming();
        ShowButtonBuilding3::BuildingClick.Raise();
        world.Frame(0.02f);
        world.Frame(0.02f);
    }
}
BENCHMARK(Installation)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
