// The administration's rubbish job: the job giver by its door, the cargo area the job
// puts on the pickup, the rubbish bags (in the hand and stacked in the car), the six bins
// about the village that overflow at random, and the dumpster at the dump.
#include <string>

#include "jobs/ActivateTrash.h"
#include "jobs/TakeFromCar.h"
#include "jobs/TakeTrash.h"
#include "jobs/TrashCounter.h"
#include "jobs/TrashWorkTrigger.h"
#include "jobs/UploadTrash.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Icons.h"
#include "player/MyObjectTag.h"
#include "scenes/ArtKit.h"
#include "scenes/ArtMaterials.h"
#include "scenes/KitMesh.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/CarJobsData.h"
#include "scenes/village/VillageScene.h"
#include "vehicles/GetInCar.h"

namespace kh::village {
namespace {

using M = ArtMaterials;
constexpr int kMapIconsLayer = 8;
constexpr Color kTie{0.85f, 0.7f, 0.15f};

Vec3 Ground(Vec2 xz) {
    return {xz.x, GroundHeight(xz.x, xz.y), xz.y};
}

// A tied black bag, centred on its box.
KitModel BagModel(const std::string& name, Vec3 size) {
    KitMesh k;
    k.Sphere(M::Paint(), {0, -size.y * 0.1f, 0}, {size.x / 2, size.y * 0.4f, size.z / 2}, 10, kBagColor);
    k.Cone(M::Paint(), {0, size.y * 0.2f, 0}, size.x * 0.22f, size.y * 0.22f, 8, kBagColor * 1.2f);
    k.Box(M::Paint(), {0, size.y * 0.36f, 0}, {size.x * 0.16f, size.y * 0.08f, size.z * 0.16f}, kTie);
    return k.Build(name);
}

// The open box on the pickup's bed that the bags are stacked in, centred like its collider.
KitModel CargoAreaModel() {
    KitMesh k;
    const Vec3 s = kTrashZoneSize, c = kTrashZoneCentre;
    const float floor = c.y - s.y / 2, wall = 0.04f, h = 0.45f;
    const Color tarp{0.22f, 0.4f, 0.62f};
    k.Box(M::Paint(), {c.x, floor + 0.01f, c.z}, {s.x, 0.02f, s.z}, tarp * 0.8f);
    for (float side : {-1.0f, 1.0f}) {
        k.Box(M::Paint(), {c.x + side * (s.x / 2 - wall / 2), floor + h / 2, c.z}, {wall, h, s.z}, tarp);
        k.Box(M::Paint(), {c.x, floor + h / 2, c.z + side * (s.z / 2 - wall / 2)}, {s.x, h, wall}, tarp);
    }
    return k.Build("TrashCargoArea");
}

// The bags piled on and beside a bin that has overflowed.
KitModel OverflowModel() {
    KitMesh k;
    k.Add(BagModel("OverflowBag", {0.55f, 0.6f, 0.55f}),
          Mat4::TRS({0, 1.18f, 0}, Quat::Euler(0, 20, 8), {1, 1, 1}));
    k.Add(BagModel("OverflowBag", {0.5f, 0.55f, 0.5f}),
          Mat4::TRS({0.55f, 0.27f, 0.1f}, Quat::Euler(0, -30, -12), {1, 1, 1}));
    k.Add(BagModel("OverflowBag", {0.45f, 0.5f, 0.45f}),
          Mat4::TRS({-0.45f, 0.24f, 0.3f}, Quat::Euler(10, 50, 0), {1, 1, 1}));
    k.Box(M::Paint(), {0.1f, 0.02f, 0.5f}, {0.3f, 0.02f, 0.2f}, {0.85f, 0.85f, 0.8f}, {0, 25, 0});  // litter
    return k.Build("BinOverflow");
}

Object& Template(World& world, const char* name) {
    Object* existing = world.FindTemplate(name);
    return existing ? *existing : world.CreateTemplate(name);
}

void Label(Object& object, const char* label) {
    if (!object.GetComponent<MyObjectTag>()) object.AddComponent<MyObjectTag>().objectTag = label;
}

struct Templates {
    Object *zone, *handBag, *stackedBag;
};

Templates BuildTemplates(World& world) {
    Templates t{};
    t.zone = &Template(world, "TrashZone");
    if (!t.zone->GetComponent<BoxCollider>()) {
        ArtKit::Draw(*t.zone, CargoAreaModel());
        auto& box = t.zone->AddComponent<BoxCollider>();
        box.size = kTrashZoneSize;
        box.center = kTrashZoneCentre;
        Label(*t.zone, "TrashZone");
    }
    t.handBag = &Template(world, "TrashBag");
    if (!t.handBag->GetComponent<BoxCollider>()) {
        ArtKit::Draw(*t.handBag, BagModel("TrashBag", kStackedBagSize));
        auto& box = t.handBag->AddComponent<BoxCollider>();
        box.size = kStackedBagSize;
        box.SetTrigger(true);
        auto& body = t.handBag->AddComponent<Rigidbody>();
        body.mass = 3;
        body.SetKinematic(true);
        Label(*t.handBag, "TrashBag");
    }
    t.stackedBag = &Template(world, "TrashBagStacked");
    if (!t.stackedBag->GetComponent<MeshRenderer>())
        ArtKit::Draw(*t.stackedBag, BagModel("TrashBagStacked", kStackedBagSize));
    return t;
}

void MapIcon(const SceneNode& parent, Vec2 at, Color color) {
    SceneNode icon = parent.Child("DumpsterMapIcon");
    icon.Obj().SetLayer(kMapIconsLayer);
    icon.Obj().SetPosition({at.x, 31, at.y});
    icon.Add<MeshRenderer>(Primitives::Box({7, 0.5f, 9}), SceneArt::Paint("Map_Dumpster", color))
        .castShadows = false;
}

template <class C>
void WireBagAction(SceneBuilder& b, Village& v, C& c, TrashWorkTrigger& giver, Button& drop) {
    b.Ref(c, "trashTrigger", c.trashTrigger, &giver);
    b.Ref(c, "materialHold", c.materialHold, v.rig.holdPoint.Get());
    b.Ref(c, "universalButton", c.universalButton, v.ui.actionButton.Get());
    b.Ref(c, "dropButton", c.dropButton, &drop);
    c.spriteTake = Icons::Get(Icon::Bag);
}

}  // namespace

void BuildAdministration(SceneBuilder& b, Village& v) {
    World& world = b.GetWorld();
    const Templates t = BuildTemplates(world);
    Object* pickup = v.cars.pickup ? &v.cars.pickup->GetObject() : nullptr;
    Object* platform = pickup ? pickup->Find("CargoPlatform") : nullptr;

    SceneNode root = b.Root("Administration");
    // The building behind its door (the door itself swings in the doors' area), its door in the
    // right of the front as the kit draws it.
    const HouseLook& look = ArtKit::HouseLooks()[kAdministrationLook];
    const Vec2 at{kAdministrationDoor.x - (look.size.x / 2 - 1.4f),
                  kAdministrationDoor.y - look.size.z / 2 - 0.12f};
    ArtKit::PlaceHouse(root, "AdministrationBuilding", Ground(at), 0, look);
    SceneNode giverNode = root.Child("AdministrationJobGiver").KeyName().At(Ground(kAdministrationTrigger));
    auto& volume = giverNode.Add<BoxCollider>();
    volume.size = kGiverVolume;
    volume.center = {0, kGiverVolume.y / 2, 0};
    volume.SetTrigger(true);
    auto& giver = giverNode.Add<TrashWorkTrigger>();
    giver.spriteButton = Icons::Get(Icon::Bag);
    SceneNode buttonNode = b.Node(v.ui.canvas->GetObject()).Child("TrashJobButton").KeyName();
    Button& jobButton = BuildJobButton(buttonNode, Icons::Get(Icon::Bag));
    b.Ref(giver, "workButton", giver.workButton, &jobButton);
    b.Ref(giver, "platform", giver.platform, platform);
    b.Ref(giver, "inCar", giver.inCar, v.cars.pickup.Get());
    b.Ref(giver, "trashZone", giver.trashZone, t.zone);

    // The bag actions, on an object that is always there.
    SceneNode dropNode = b.Node(v.ui.canvas->GetObject()).Child("DropBagButton").KeyName();
    Button& drop = BuildCaptionedRoundButton(dropNode, kDropBagPlace, "", Icons::Get(Icon::LayDown));
    drop.SetCaption("БРОСИТЬ");
    dropNode.Inactive();
    SceneNode actions = b.Root("RubbishJob");
    auto& take = actions.Add<TakeTrash>();
    WireBagAction(b, v, take, giver, drop);
    b.Ref(take, "bagTemplate", take.bagTemplate, t.handBag);
    auto& upload = actions.Add<UploadTrash>();
    WireBagAction(b, v, upload, giver, drop);
    b.Ref(upload, "trashBagTemplate", upload.trashBagTemplate, t.stackedBag);
    auto& fromCar = actions.Add<TakeFromCar>();
    WireBagAction(b, v, fromCar, giver, drop);
    b.Ref(fromCar, "bagTemplate", fromCar.bagTemplate, t.handBag);
    auto& counter = actions.Add<TrashCounter>();
    WireBagAction(b, v, counter, giver, drop);

    // The bins: each overflows at random; the overflow is its first child.
    SceneNode bins = b.Root("RubbishBins");
    const KitModel overflow = OverflowModel();
    for (size_t i = 0; i < kRubbishBins.size(); ++i) {
        SceneNode bin = b.Node(ArtKit::Place(bins, "RubbishBin_" + std::to_string(i + 1),
                                             ArtKit::RubbishBin(), Ground(kRubbishBins[i]), 0));
        b.KeyName(bin.Obj());
        SceneNode spill = bin.Child("Overflow");
        ArtKit::Draw(spill.Obj(), overflow);
        auto& box = spill.Add<BoxCollider>();
        box.center = {0, 0.75f, 0.15f};
        box.size = {1.6f, 1.5f, 1.1f};
        Label(spill.Obj(), "CanTrash");
        bin.Add<ActivateTrash>();
    }

    // The dump's container, with its icon on the map.
    SceneNode dump = b.Node(ArtKit::Place(root, "Dumpster", ArtKit::Dumpster(), Ground(kDumpster), 200));
    b.KeyName(dump.Obj());
    Label(dump.Obj(), "Dumpster");
    // Beside the dumpster, not under it: whoever looks at the dumpster looks at its box, not up to the icon.
    MapIcon(root, kDumpster, Color{0.2f, 0.45f, 0.3f, 1});
    for (int i = 0; i < 4; ++i)
        ArtKit::Place(
            root, "DumpBag" + std::to_string(i), BagModel("DumpBag", {0.55f, 0.55f, 0.55f}),
            Ground({kDumpster.x - 2.2f + 0.6f * float(i % 2), kDumpster.y + 1.5f + 0.5f * float(i)}) +
                Vec3{0, 0.25f, 0},
            float(i) * 40, false);
}

}  // namespace kh::village
