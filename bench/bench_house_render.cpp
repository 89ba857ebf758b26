// bench-deps: khutor_scenes khutor_furnishing
// The player's house rendered offscreen at 1280 x 720, shadows off: the building site with
// every material zone full and the house half built (walls, windows and door up, no roof),
// and the finished house's west room furnished, with four lamps lit. Each iteration is one
// whole frame waited for with glFinish, so fps is wall time. KHUTOR_BENCH_SHOT=dir saves
// the last frame there.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "RenderedFrames.h"
#include "furnishing/SwithLamp.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/UiSystem.h"
#include "player/MyObjectTag.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/ConstructionData.h"
#include "scenes/village/VillageScene.h"

using namespace kh;
using namespace kh::village;

namespace {

enum View { kHalfBuilt, kFurnished };

void BuiltModules(size_t count) {
    const std::vector<ModuleRow> rows = HouseModules();
    for (size_t m = 0; m < count; ++m)
        PreferenceStore::SetInt(std::string("House_") + rows[m].id, int(rows[m].elements.size()));
    PreferenceStore::SetInt("Finish_Home", int(count));
    if (count == rows.size()) PreferenceStore::SetInt("HomeStatus", 1);
}

void Piece(std::string& keys, const std::string& id, const char* name, Vec3 at, float yaw) {
    const std::string base = "Furniture_" + id;
    keys += (keys.empty() ? "" : ",") + base;
    PreferenceStore::SetString(base + "_Name", name);
    PreferenceStore::SetFloat(base + "_PosX", at.x);
    PreferenceStore::SetFloat(base + "_PosY", at.y);
    PreferenceStore::SetFloat(base + "_PosZ", at.z);
    PreferenceStore::SetFloat(base + "_RotY", yaw);
}

// The west room (house x -3.8 .. 0.5, z -2.8 .. 2.8, floor at 0.7): a table with a lamp,
// a rug with a chair, a sofa, a wardrobe, and lamps in three corners.
void Furnish() {
    std::string keys;
    const Vec3 house = kHouseCentre + Vec3{0, kWallBase, 0};
    Piece(keys, "table", "Table", house + Vec3{-2.7f, 0, -1.8f}, 0);
    Piece(keys, "lamp1", "Lamp", house + Vec3{-2.9f, 0.75f, -1.9f}, 0);
    Piece(keys, "rug", "Rug", house + Vec3{-1.4f, 0, -0.2f}, 90);
    Piece(keys, "chair", "Chair", house + Vec3{-2.0f, 0, -1.1f}, 180);
    Piece(keys, "sofa", "Sofa", house + Vec3{-3.3f, 0, 0.4f}, 90);
    Piece(keys, "wardrobe", "Wardrobe", house + Vec3{0.05f, 0, -2.4f}, 270);
    Piece(keys, "lamp2", "Lamp", house + Vec3{-3.5f, 0, 2.5f}, 0);
    Piece(keys, "lamp3", "Lamp", house + Vec3{-3.5f, 0, -2.5f}, 0);
    Piece(keys, "lamp4", "Lamp", house + Vec3{0.1f, 0, 1.0f}, 0);
    PreferenceStore::SetString("Furniture_Keys", keys);
}

void LightTheLamps(World& world) {
    Object* placed = world.FindByPath("PlacedFurniture");
    for (int i = 0; placed && i < placed->ChildCount(); ++i) {
        Object& piece = *placed->GetChild(i);
        const auto* tag = piece.GetComponent<MyObjectTag>();
        if (!tag || tag->objectTag != "Lamp") continue;
        SwithLamp::ToggleEmission(piece);
        SwithLamp::ToggleChildObject(piece);
    }
}

void HouseRender(benchmark::State& state) {
    const View view = View(state.range(0));
    Log::SetQuiet(true);
    auto context = RenderContext::CreateOffscreen(1280, 720);
    if (!context) {
        state.SkipWithError("no EGL device for offscreen rendering");
        return;
    }
    QualitySettings::SetShadows(ShadowQuality::Disable);
    PreferenceStore::DeleteAll();
    PreferenceStore::SetInt("messInfo", 1);
    if (view == kHalfBuilt) {
        for (const MaterialRow& m : kMaterials) {
            PreferenceStore::SetInt(std::string(m.tag) + "_bought", m.count);
            PreferenceStore::SetInt(std::string(m.tag) + "_inBox", m.count);
        }
        BuiltModules(10);
    } else {
        BuiltModules(HouseModules().size());
        Furnish();
    }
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
        for (int i = 0; i < 5; ++i) world.Frame(1.0f / 60);
        v.loadingUi->SetActive(false);  // the first seconds' cover would hide it all
        v.rig.mover->SetEnabled(false);
        if (view == kHalfBuilt) {
            // South-west of the site: the zones along the left, the house and its scaffold beyond.
            v.rig.body->SetPosition({298, 0, 171});
            v.rig.body->SetRotation(Quat::Euler(0, 22, 0));
            v.rig.camera->SetLocalRotation(Quat::Euler(6, 0, 0));
        } else {
            // In the doorway between the rooms, looking into the west room.
            v.rig.body->SetPosition(kHouseCentre + Vec3{0.9f, kWallBase, 1.9f});
            v.rig.body->SetRotation(Quat::Euler(0, 235, 0));
            v.rig.camera->SetLocalRotation(Quat::Euler(18, 0, 0));
            LightTheLamps(world);
        }
        bench::TimeRenderedFrames(state, world, *context, renderer);
        if (const char* dir = std::getenv("KHUTOR_BENCH_SHOT"))
            context->SavePng(std::string(dir) +
                             (view == kHalfBuilt ? "/house_half_built.png" : "/house_furnished.png"));
    }
    PreferenceStore::DeleteAll();
}
BENCHMARK(HouseRender)
    ->ArgNames({"furnished"})
    ->Arg(kHalfBuilt)
    ->Arg(kFurnished)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
