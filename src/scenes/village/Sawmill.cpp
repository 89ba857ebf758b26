// The sawmill on its lane west of the village: the office with the job giver for
// firewood delivery, the yard of logs, the loading zone the pickup drives into, and the
// four houses waiting for firewood, each with its unloading zone (shown on the map while
// a load is on its way there).
#include <string>

#include "jobs/CarJobsSceneResets.h"
#include "jobs/Discharge.h"
#include "jobs/LoadIntoCar.h"
#include "jobs/TrashWorkTrigger.h"
#include "jobs/WorkChopTrigger.h"
#include "jobs/WorkCarTrigger.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Icons.h"
#include "scenes/ArtKit.h"
#include "scenes/ArtMaterials.h"
#include "scenes/KitMesh.h"
#include "scenes/NatureKit.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/CarJobsData.h"
#include "scenes/village/VillageScene.h"
#include "vehicles/GetInCar.h"

namespace kh::village {
namespace {

using M = ArtMaterials;
constexpr int kMapIconsLayer = 8;
constexpr Color kBark{0.45f, 0.32f, 0.2f}, kCut{0.9f, 0.76f, 0.52f}, kLoadZoneColor{0.98f, 0.78f, 0.15f},
    kUnloadColor{0.9f, 0.2f, 0.15f};

Vec3 Ground(Vec2 xz, float lift = 0) {
    return {xz.x, GroundHeight(xz.x, xz.y) + lift, xz.y};
}

// Split firewood stacked on a pallet, standing on its base.
const KitModel& FirewoodLoadModel() {
    static const KitModel model = [] {
        KitMesh k;
        k.Box(M::Wood(), {0, 0.05f, 0}, {1.3f, 0.1f, 1.5f}, kCut * 0.7f);
        for (int layer = 0; layer < 3; ++layer)
            for (int i = 0; i < 6 - layer; ++i) {
                const float x = -0.52f + 0.2f * float(i) + 0.1f * float(layer);
                const Color end = kCut * (0.85f + 0.05f * float((i + layer) % 3));
                k.Cylinder(M::Wood(), {x, 0.2f + 0.19f * float(layer), -0.7f}, 0.1f, 1.4f, 6, end,
                           {90, 0, 0});
            }
        for (float x : {-0.6f, 0.6f})
            k.Box(M::Paint(), {x, 0.35f, 0}, {0.03f, 0.5f, 1.52f}, {0.7f, 0.15f, 0.12f});
        return k.Build("FirewoodLoad");
    }();
    return model;
}

// A zone's edge marked on the ground: low painted kerbs that stand out of the grass, and
// striped posts at the corners that can be seen from a car.
KitModel ZoneFrame(const std::string& name, Vec2 size, Color color) {
    KitMesh k;
    const float w = 0.25f, h = 0.18f, hx = size.x / 2, hz = size.y / 2;
    for (float s : {-1.0f, 1.0f}) {
        k.Box(M::Paint(), {0, h / 2, s * (hz - w / 2)}, {size.x, h, w}, color);
        k.Box(M::Paint(), {s * (hx - w / 2), h / 2, 0}, {w, h, size.y - 2 * w}, color);
        for (float t : {-1.0f, 1.0f}) {
            const Vec3 base{s * (hx - 0.15f), 0, t * (hz - 0.15f)};
            for (int band = 0; band < 4; ++band)
                k.Cylinder(M::Paint(), base + Vec3{0, 0.4f * float(band), 0}, 0.1f, 0.4f, 8,
                           band % 2 ? Color{0.96f, 0.96f, 0.94f} : color);
        }
    }
    return k.Build(name);
}

// The sawmill's yard: a saw shed with a long roof, logs waiting and sawn boards.
const KitModel& YardModel() {
    static const KitModel model = [] {
        KitMesh k;
        // The saw shed: posts, a slanted tin roof and the saw table under it.
        for (float x : {-4.0f, 0.0f, 4.0f})
            for (float z : {-2.0f, 2.0f}) k.Box(M::Wood(), {x, 1.5f, z}, {0.2f, 3.0f, 0.2f}, kBark);
        k.Box(M::Tin(), {0, 3.15f, 0}, {8.8f, 0.08f, 5.0f}, {0.55f, 0.58f, 0.6f}, {6, 0, 0});
        k.Box(M::Wood(), {0, 0.45f, 0}, {6.0f, 0.9f, 1.0f}, kCut * 0.8f);
        k.Cylinder(M::Paint(), {0.5f, 0.9f, 0}, 0.6f, 0.03f, 20, {0.7f, 0.72f, 0.75f}, {90, 0, 0});
        // Logs stacked between chocks, ends out.
        for (int r = 0; r < 3; ++r)
            for (int i = 0; i < 6 - r; ++i)
                k.Cylinder(M::Log(),
                           {-1.5f + 0.55f * float(i) + 0.27f * float(r), 0.27f + 0.47f * float(r), 4.0f},
                           0.26f, 6.0f, 10, kBark * (0.9f + 0.05f * float(i % 3)), {90, 0, 0});
        // Sawn boards on bearers.
        for (int i = 0; i < 5; ++i)
            k.Box(M::Plank(), {-6.5f, 0.25f + 0.06f * float(i), 1.0f}, {1.2f, 0.05f, 4.0f},
                  kCut * (0.95f - 0.03f * float(i)));
        return k.Build("SawmillYard");
    }();
    return model;
}

void MapMarker(const SceneNode& parent, Color color) {
    SceneNode marker = parent.Child("MapMarker");
    marker.Obj().SetLayer(kMapIconsLayer);
    marker.Obj().SetPosition({parent->Position().x, kMapMarkerHeight, parent->Position().z});
    marker.Add<MeshRenderer>(Primitives::Cylinder(7, 0.5f, 20), SceneArt::Paint("Map_Unload", color))
        .castShadows = false;
}

Button& JobButton(SceneBuilder& b, Village& v, const char* name, Icon icon) {
    SceneNode node = b.Node(v.ui.canvas->GetObject()).Child(name).KeyName();
    return BuildJobButton(node, Icons::Get(icon));
}

BoxCollider& Volume(const SceneNode& node, Vec3 size) {
    auto& box = node.Add<BoxCollider>();
    box.size = size;
    box.center = {0, size.y / 2, 0};
    box.SetTrigger(true);
    return box;
}

}  // namespace

void BuildSawmill(SceneBuilder& b, Village& v) {
    RegisterCarJobsSceneResets();
    World& world = b.GetWorld();
    SceneNode root = b.Root("Sawmill");
    const HouseLook& officeLook = ArtKit::HouseLooks()[4];
    ArtKit::PlaceHouse(root, "SawmillOffice", Ground(kSawmillOffice, -0.05f), 180, officeLook);
    b.KeyName(*root->Find("SawmillOffice"));
    ArtKit::Place(root, "SawmillYard", YardModel(), Ground({104, 140}), 90);
    ArtKit::Place(root, "SawmillSign",
                  ArtKit::SignBoard("Лесопилка", {2.4f, 0.55f}, {0.45f, 0.3f, 0.18f}, {1, 0.95f, 0.8f}, 1.5f),
                  Ground({124, 163.2f}), 180, false);
    ArtKit::Place(root, "SawmillWoodpile", ArtKit::Woodpile(), Ground({126, 172}), 180);
    ArtKit::Place(root, "SawmillCrate", ArtKit::Crate(), Ground({112.5f, 168.8f}), 15);

    Object* pickup = v.cars.pickup ? &v.cars.pickup->GetObject() : nullptr;
    Object* platform = pickup ? pickup->Find("CargoPlatform") : nullptr;

    // The load a car gets at the zone.
    Object* cargo = world.FindTemplate("FirewoodLoad");
    if (!cargo) {
        cargo = &world.CreateTemplate("FirewoodLoad");
        ArtKit::Draw(*cargo, FirewoodLoadModel());
    }

    SceneNode delivered = b.Root("DeliveredLoads").KeyName();

    // The loading zone, hidden until the job starts; its frame hides with it.
    SceneNode zone = root.Child("LoadingZone").KeyName().At(Ground(kLoadingZone));
    Volume(zone, kLoadingZoneSize);
    auto& loader = zone.Add<LoadIntoCar>();
    loader.tagCar = "Car_Pickup";
    loader.positionItem = kLoadOnPlatform;
    b.Ref(loader, "platform", loader.platform, platform);
    b.Ref(loader, "cargo", loader.cargo, cargo);
    ArtKit::Place(zone, "LoadingFrame",
                  ZoneFrame("LoadingFrame", {kLoadingZoneSize.x, kLoadingZoneSize.z}, kLoadZoneColor), {}, 0,
                  false);
    ArtKit::Place(
        zone, "LoadingSign",
        ArtKit::SignBoard("Погрузка дров", {2.6f, 0.6f}, kLoadZoneColor, {0.15f, 0.12f, 0.1f}, 1.4f),
        {0, 0, kLoadingZoneSize.z / 2 + 0.6f}, 0, false);
    zone.Inactive();

    // The houses' unloading zones, each hidden until a load goes there.
    std::vector<Object*> points;
    SceneNode houses = b.Root("DeliveryHouses");
    for (const UnloadSpot& spot : kUnloadZones) {
        if (spot.house)
            ArtKit::PlaceHouse(houses, std::string(spot.name) + "_House", Ground(spot.houseXZ, -0.05f),
                               spot.houseYaw, ArtKit::HouseLooks()[size_t(spot.look)]);
        SceneNode unload = houses.Child(spot.name).KeyName().At(Ground(spot.xz));
        Volume(unload, kUnloadZoneSize);
        auto& discharge = unload.Add<Discharge>();
        discharge.tagCar = "Car_Pickup";
        b.Ref(discharge, "platform", discharge.platform, platform);
        b.Ref(discharge, "loadTrigger", discharge.loadTrigger, &zone.Obj());
        b.Ref(discharge, "unloadParent", discharge.unloadParent, &delivered.Obj());
        ArtKit::Place(unload, "UnloadFrame",
                      ZoneFrame("UnloadFrame", {kUnloadZoneSize.x, kUnloadZoneSize.z}, kUnloadColor), {}, 0,
                      false);
        MapMarker(unload, kUnloadColor);
        unload.Inactive();
        points.push_back(&unload.Obj());
    }
    b.Ref(loader, "pointDeparture", loader.pointDeparture, points);

    // The job giver in front of the office door.
    SceneNode giver = root.Child("SawmillJobGiver").KeyName().At(Ground(kSawmillTrigger));
    Volume(giver, kGiverVolume);
    auto& job = giver.Add<WorkCarTrigger>();
    job.spriteButton = Icons::Get(Icon::Use);
    b.Ref(job, "workButton", job.workButton, &JobButton(b, v, "DeliveryJobButton", Icon::Use));
    b.Ref(job, "platform", job.platform, platform);
    b.Ref(job, "triggerLoad", job.triggerLoad, &zone.Obj());
    b.Ref(job, "inCar", job.inCar, v.cars.pickup.Get());
    b.Ref(job, "points", job.points, points);
}

void LinkJobs(SceneBuilder& b, Village&) {
    World& world = b.GetWorld();
    auto* delivery = world.FindFirst<WorkCarTrigger>();
    auto* rubbish = world.FindFirst<TrashWorkTrigger>();
    if (delivery && rubbish) {
        b.Ref(*delivery, "trash", delivery->trash, rubbish);
        b.Ref(*rubbish, "workCarTrigger", rubbish->workCarTrigger, delivery);
    }
    // The chopping job's button is hidden while a delivery runs; the village may be built without it.
    Object* chop = world.FindByPath("ChopJobButton");
    if (delivery && chop)
        delivery->workButtonChop = chop;
    else if (delivery)
        Log::Info("Sawmill: no ChopJobButton in the village; the delivery job has none to hide");
    // And the other way: the chopping job hides the delivery job's button while it runs.
    if (auto* chopping = world.FindFirst<WorkChopTrigger>()) {
        if (Object* deliveryButton = world.FindByPath("DeliveryJobButton"))
            chopping->workButtonCar = deliveryButton;
        else
            Log::Info("The woodcutter's job finds no delivery job button to hide");
    }
}

}  // namespace kh::village
