// bench-deps: khutor_furnishing khutor_garden khutor_inventory khutor_player khutor_scenes
// The home: a furniture piece held over the floor of a furnished room (look ray, overlap
// and penetration tests), loading 50 saved furniture records, and four growing beds with
// their floating countdown labels; and a whole village frame with a chair in the hand.
#include <benchmark/benchmark.h>

#include <string>

#include "furnishing/FurnitureItem.h"
#include "furnishing/FurnitureSystem.h"
#include "garden/TimerController.h"
#include "inventory/Hand.h"
#include "inventory/Item.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiSystem.h"
#include "player/MyObjectTag.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/ItemsCatalogue.h"
#include "scenes/village/ItemsData.h"
#include "scenes/village/VillageScene.h"

namespace {

using namespace kh;

// Makes a collider without a mesh. The position is the box's centre: the floor, 0.2 thick at y
// -0.1, has its top at y 0.
Object& Box(World& w, const std::string& name, Vec3 at, Vec3 size) {
    Object& o = w.CreateObject(name);
    o.SetPosition(at);
    o.AddComponent<BoxCollider>().size = size;
    return o;
}

// A 8 x 6 m room with four walls and 20 pieces standing about, the camera inside it.
struct Room {
    World world;
    // Initialised from world, so world has to stay declared above it.
    PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();
    FurnitureSystem* system = nullptr;
    Object* holdPoint = nullptr;
    FurnitureItem* kind = nullptr;

    Room() {
        Log::SetQuiet(true);
        world.BuildScene("room", [&](World& w) {
            Object& eye = w.CreateObject("MainCamera");
            eye.SetTag("MainCamera");
            eye.SetPosition({0, 1.6f, -2});
            // The look falls 1.5 over 2.5 of depth, so from (0, 1.6, -2) it meets the floor near z
            // 0.67, between the two rows of pieces. On the way it is still at y 0.85 where the
            // near row ends (z -0.75), just above the 0.8 high tops; lowering the eye or raising
            // the pieces would make the ray hit a piece instead of the floor.
            eye.SetRotation(Quat::LookRotation(Vec3{0, 0.1f, 0.5f} - Vec3{0, 1.6f, -2}));
            eye.AddComponent<Camera>();
            holdPoint = &w.CreateObject("HoldPoint", &eye);
            Box(w, "Floor", {0, -0.1f, 0}, {8, 0.2f, 6}).SetTag("Floor");
            Box(w, "WallN", {0, 1.5f, 3}, {8, 3, 0.2f});
            Box(w, "WallS", {0, 1.5f, -3}, {8, 3, 0.2f});
            Box(w, "WallE", {4, 1.5f, 0}, {0.2f, 3, 6});
            Box(w, "WallW", {-4, 1.5f, 0}, {0.2f, 3, 6});
            // Two rows of ten, at z 2.2 and z -1.0. The x runs from -3.3 to 3.0 in steps of 0.7,
            // which leaves 0.2 between pieces 0.5 wide.
            for (int i = 0; i < 20; ++i)
                Box(w, "Piece" + std::to_string(i), {-3.3f + 0.7f * float(i % 10), 0.4f, i < 10 ? 2.2f : -1.0f},
                    {0.5f, 0.8f, 0.5f});
            // The template's origin is at the foot of the chair: a box 0.8 high centred at y 0.4
            // spans 0 to 0.8, so a chair placed at floor height stands on the floor.
            Object& t = w.CreateTemplate("Chair");
            t.AddComponent<BoxCollider>().size = {0.5f, 0.8f, 0.5f};
            t.GetComponent<BoxCollider>()->center = {0, 0.4f, 0};
            t.AddComponent<Rigidbody>().SetKinematic(true);
            t.AddComponent<MeshRenderer>(Primitives::Box(), Material::Create("Wood"));
            t.AddComponent<Item>();
            t.AddComponent<MyObjectTag>();
            kind = &t.AddComponent<FurnitureItem>();
            // The same name that BM_Load50FurnitureRecords writes into its records, and the
            // surface is the tag given to the floor above.
            kind->furnitureName = "Chair";
            kind->surfaces = {"Floor"};
            auto& s = w.CreateObject("Furniture").AddComponent<FurnitureSystem>();
            s.materialHold = holdPoint;
            s.parent = &w.CreateObject("PlacedFurniture");
            s.furinures = {kind};
            s.green = Material::Create("Green");
            s.red = Material::Create("Red");
            system = &s;
        });
        // Runs one frame so that the components have started before a benchmark calls the
        // furniture system directly.
        world.Frame(0.02f);
    }
};

// Times the furniture system's Update alone, without the rest of a world frame. The camera does
// not move, so each iteration works on the same view.
void BM_HeldPieceOverFurnishedFloor(benchmark::State& state) {
    Room room;
    // The copy is made as a child of the hold point and then taken into the hand; the frame after
    // that runs before timing, so the taking itself is not measured.
    Object& copy = room.world.Instantiate(room.kind->GetObject(), room.holdPoint);
    Hand::Take(*copy.GetComponent<Item>(), *room.holdPoint, {}, {});
    room.world.Frame(0.02f);
    for (auto _ : state) room.system->Update();
    // Reports whether the last pose was accepted, since a change to the room that makes the spot
    // invalid could also change the work being timed.
    state.counters["valid"] = room.system->_isValidState ? 1 : 0;
}
BENCHMARK(BM_HeldPieceOverFurnishedFloor)->Unit(benchmark::kMicrosecond);

// Writes the records first and builds the room afterwards, so the saved data is in place from the
// room's first frame on. The store is emptied before and after, to keep other furniture data out
// and leave none behind.
void BM_Load50FurnitureRecords(benchmark::State& state) {
    PreferenceStore::DeleteAll();
    std::string keys;
    for (int i = 0; i < 50; ++i) {
        const std::string base = "Furniture_piece" + std::to_string(i);
        // Builds the comma-separated index, with no comma before the first entry:
        // "Furniture_piece0,Furniture_piece1" and so on. Each entry is the prefix of that record's
        // own keys.
        keys += (i ? "," : "") + base;
        PreferenceStore::SetString(base + "_Name", "Chair");
        // Spreads the pieces over ten x positions and turns each by 7 degrees more: piece 13 gets
        // x 3 * 0.7 - 3 = -0.9 and a yaw of 91.
        PreferenceStore::SetFloat(base + "_PosX", float(i % 10) * 0.7f - 3);
        PreferenceStore::SetFloat(base + "_RotY", float(i * 7));
    }
    PreferenceStore::SetString("Furniture_Keys", keys);
    Room room;
    Object& placed = *room.system->parent;
    for (auto _ : state) {
        room.system->LoadFurnitureData();
        // Clears the loaded pieces off the clock, so that each load starts without those of the
        // one before. The loop counts up against ChildCount, so it relies on Destroy leaving the
        // child list unchanged until the Frame call below.
        state.PauseTiming();
        for (int i = 0; i < placed.ChildCount(); ++i) room.world.Destroy(placed.GetChild(i));
        room.world.Frame(0.02f);
        state.ResumeTiming();
    }
    PreferenceStore::DeleteAll();
}
BENCHMARK(BM_Load50FurnitureRecords)->Unit(benchmark::kMillisecond);

void BM_FourGrowingBedsWithLabels(benchmark::State& state) {
    World world;
    std::vector<TimerController*> timers;
    world.BuildScene("beds", [&](World& w) {
        Object& eye = w.CreateObject("MainCamera");
        eye.SetTag("MainCamera");
        eye.SetPosition({0, 1.6f, -3});
        eye.AddComponent<Camera>();
        Object& ui = w.CreateObject("Ui");
        ui.AddComponent<Canvas>();
        for (int i = 0; i < 4; ++i) {
            Object& bed = w.CreateObject("GardenBed_" + std::to_string(i + 1));
            // Places the beds in a two by two grid, x -2 or 2 and z 0 or 3; bed 3 stands at (2,
            // 0.3, 3).
            bed.SetPosition({float(i % 2) * 4 - 2, 0.3f, float(i / 2) * 3});
            Object& label = w.CreateObject("Label", &ui);
            label.AddComponent<RectTransform>();
            auto& timer = bed.AddComponent<TimerController>();
            timer.timerText = &label.AddComponent<Text>();
            // Each timer has its own pair of keys, such as GardenTimer_1_Running and
            // GardenTimer_1_Start; with shared keys the beds would overwrite each other's saved
            // state.
            timer.saveKeyTimerRunning = "GardenTimer_" + std::to_string(i + 1) + "_Running";
            timer.saveKeyTimerStartTime = "GardenTimer_" + std::to_string(i + 1) + "_Start";
            timer.labelAnchor = &bed;
            timers.push_back(&timer);
        }
    });
    world.Frame(0.02f);
    // Started after the first frame, once the timers are set up. The callback is empty, so a timer
    // that ran out would add no work of its own.
    for (TimerController* t : timers) t->TriggerTimer(1800, [] {});
    // One iteration covers all four beds. Update and LateUpdate are called by hand, in frame
    // order, so the figure leaves out the canvas and the rest of the world.
    for (auto _ : state)
        for (TimerController* t : timers) {
            t->Update();
            t->LateUpdate();
        }
}
BENCHMARK(BM_FourGrowingBedsWithLabels)->Unit(benchmark::kMicrosecond);

void BM_VillageFrameWithAChairInTheHand(benchmark::State& state) {
    Log::SetQuiet(true);
    World world;
    world.AddSystem<InputSystem>();
    world.AddSystem<UiSystem>();
    world.AddSystem<PhysicsWorld>();
    // Declared outside the build callback because the hold point and camera it refers to are
    // needed after the scene is built.
    Village v;
    world.BuildScene("Village", [&](World& w) {
        SceneBuilder b(w);
        v = BuildVillage(b);
    });
    for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60);
    // Takes the real chair from the game's catalogue, where the room benchmarks use a template of
    // their own.
    Item& chair = *village::BuildItemCatalogue(world)[village::kChair];
    Object& copy = world.Instantiate(chair.GetObject(), v.rig.holdPoint.Get());
    Hand::Take(*copy.GetComponent<Item>(), *v.rig.holdPoint, {0, 0, 1}, {});
    // The chair was put in the hand by a direct call, so the furniture system is told of it here,
    // before the frames that follow.
    world.FindFirst<FurnitureSystem>()->OnPieceTaken();
    v.rig.camera->SetLocalRotation(Quat::Euler(40, 0, 0));  // looking at the ground ahead
    // Lets the new view and the held chair settle, so the timed frames do not include the first
    // one after the change.
    for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60);
    for (auto _ : state) world.Frame(1.0f / 60);
}
BENCHMARK(BM_VillageFrameWithAChairInTheHand)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
