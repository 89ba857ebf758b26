// The house on the plot: eighteen modules whose elements stand hidden in place until
// installed, each module's finished look beside it, the watcher that shows ghosts, and
// the building site's props that the finished house clears away.
#include <cmath>

#include "construction/BuildingManager3.h"
#include "construction/ShowButtonBuilding3.h"
#include "construction/SiteCheck.h"
#include "construction/StatusBuilding.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icons.h"
#include "platform/ui/UiStyle.h"
#include "player/MyObjectTag.h"
#include "scenes/ArtKit.h"
#include "scenes/ArtMaterials.h"
#include "scenes/KitMesh.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/ConstructionData.h"
#include "scenes/village/ConstructionSite.h"
#include "scenes/village/SwingDoor.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {
namespace {

constexpr int kFloorModule = 2;  // M03: furniture stands on it
constexpr int kDoorModule = 9;   // M10: its finished look is the front door on its hinge

// The scaffold south of the house: a deck level with the wall tops, reached by a ramp of
// treads that climbs to its west end from the south; the outer rail keeps the player on it.
constexpr float kDeckTop = kWallTop, kDeckWest = -5.0f, kDeckEast = 4.7f, kDeckInner = -3.02f,
                kDeckOuter = -4.65f;
constexpr float kRampFoot = -9.4f, kRampWest = -5.0f, kRampEast = -3.6f;

// The surfaces of the art kit the house is built from, tinted with each material's colour.
const std::shared_ptr<Material>& Surface(int material) {
    const std::string_view tag = kMaterials[size_t(material)].tag;
    if (tag == "Mat_Block") return ArtMaterials::Plaster();
    if (tag == "Mat_WallBeam") return ArtMaterials::Log();
    if (tag == "Mat_Window") return ArtMaterials::Glass();
    if (tag == "Mat_Roof") return ArtMaterials::Tin();
    if (tag == "Mat_Brick") return ArtMaterials::Brick();
    if (tag == "Mat_Door") return ArtMaterials::Paint();
    return ArtMaterials::Wood();
}

// One element's look and body: the element's boxes around its doorway, if it has one;
// the module's elements and its finished look are both made of these.
SceneNode Piece(const SceneNode& parent, std::string name, const ElementSpot& spot, int material, bool floor) {
    SceneNode piece = parent.Child(name).At(spot.at).Turned(spot.euler);
    KitMesh k;
    for (const ElementBox& part : SolidParts(spot)) {
        k.Box(Surface(material), part.centre, part.size, kMaterials[size_t(material)].color);
        auto& solid = piece.Add<BoxCollider>();
        solid.center = part.centre;
        solid.size = part.size;
    }
    ArtKit::Draw(piece.Obj(), k.Build(name));
    if (floor) piece.Tag("Floor");
    return piece;
}

std::string ElementName(size_t i) { return (i < 10 ? "E0" : "E") + std::to_string(i); }

// The message record for module `m`, with the modules behind it.
Dependency Unblocked(const std::vector<ModuleRow>& rows, const std::vector<Object*>& done, int m) {
    Dependency d{done[size_t(m)], rows[size_t(m)].name, {}};
    for (int next : rows[size_t(m)].unblocking) d.dependencies.push_back(Unblocked(rows, done, next));
    return d;
}

BoxCollider& Solid(const SceneNode& node, Vec3 centre, Vec3 size) {
    auto& box = node.Add<BoxCollider>();
    box.center = centre;
    box.size = size;
    return box;
}

// The concrete steps under the porch: there from the start, so the doorway can be reached
// before the porch boards are laid on them.
void BuildStoop(const SceneNode& house) {
    SceneNode stoop = house.Child("Stoop");
    KitMesh k;
    const Color concrete = Rgb(176, 174, 168);
    const float x = kFrontDoorX, width = 1.8f, bottom = -0.3f;
    const float fronts[] = {3.0f, 3.6f, 4.1f, 4.6f}, tops[] = {0.5f, 0.3f, 0.1f};
    for (int i = 0; i < 3; ++i) {
        Vec3 centre{x, (bottom + tops[i]) / 2, (fronts[i] + fronts[i + 1]) / 2};
        Vec3 size{width, tops[i] - bottom, fronts[i + 1] - fronts[i]};
        k.Box(ArtMaterials::Plaster(), centre, size, concrete);
        Solid(stoop, centre, size);
    }
    ArtKit::Draw(stoop.Obj(), k.Build("Stoop"));
}

void BuildScaffold(const SceneNode& scaffold) {
    KitMesh k;
    const auto& wood = ArtMaterials::Wood();
    const auto& metal = ArtMaterials::Paint();
    const Color pole = Rgb(150, 152, 156), plank = Rgb(214, 178, 122), rail = Rgb(230, 150, 40);
    const float deckZ = (kDeckInner + kDeckOuter) / 2, deckDepth = kDeckInner - kDeckOuter;
    // Poles, braces and the planked deck.
    for (float x : {kDeckWest + 0.05f, -2.0f, 1.0f, kDeckEast - 0.05f}) {
        for (float z : {kDeckInner - 0.08f, kDeckOuter + 0.05f})
            k.Cylinder(metal, {x, -0.1f, z}, 0.04f, kDeckTop + 1.1f, 8, pole);
        k.Box(metal, {x, kDeckTop * 0.5f, deckZ}, {0.05f, 0.05f, deckDepth}, pole);
    }
    for (float x0 : {kDeckWest, -2.0f, 1.0f}) {
        const float x1 = x0 == 1.0f ? kDeckEast : x0 == kDeckWest ? -2.0f : 1.0f;
        const float run = x1 - x0, angle = std::atan2(kDeckTop - 0.3f, run) * kRad2Deg;
        k.Box(metal, {(x0 + x1) / 2, kDeckTop / 2, kDeckOuter + 0.05f},
              {std::hypot(run, kDeckTop - 0.3f), 0.04f, 0.04f}, pole, {0, 0, angle});
    }
    for (float z = kDeckOuter + 0.1f; z < kDeckInner; z += 0.27f)
        k.Box(wood, {(kDeckWest + kDeckEast) / 2, kDeckTop - 0.03f, z}, {kDeckEast - kDeckWest, 0.05f, 0.25f},
              plank * (z < -4 ? 1.0f : 0.92f));
    for (float y : {kDeckTop + 0.55f, kDeckTop + 1.05f}) {
        k.Box(metal, {(kRampEast + kDeckEast) / 2, y, kDeckOuter + 0.05f},
              {kDeckEast - kRampEast, 0.05f, 0.05f}, rail);
        k.Box(metal, {kDeckWest + 0.05f, y, deckZ}, {0.05f, 0.05f, deckDepth}, rail);
        k.Box(metal, {kDeckEast - 0.05f, y, deckZ}, {0.05f, 0.05f, deckDepth}, rail);
    }
    Solid(scaffold, {(kDeckWest + kDeckEast) / 2, kDeckTop - 0.04f, deckZ},
          {kDeckEast - kDeckWest, 0.08f, deckDepth});
    Solid(scaffold, {(kRampEast + kDeckEast) / 2, kDeckTop + 0.55f, kDeckOuter + 0.03f},
          {kDeckEast - kRampEast, 1.1f, 0.06f});
    Solid(scaffold, {kDeckWest + 0.03f, kDeckTop + 0.55f, deckZ}, {0.06f, 1.1f, deckDepth});
    Solid(scaffold, {kDeckEast - 0.03f, kDeckTop + 0.55f, deckZ}, {0.06f, 1.1f, deckDepth});

    // The ramp: one smooth slab to walk on, with treads and side rails to look at.
    const float run = kDeckOuter - kRampFoot, length = std::hypot(run, kDeckTop);
    const float pitch = std::atan2(kDeckTop, run) * kRad2Deg, width = kRampEast - kRampWest;
    const Vec3 up{0, run / length, -kDeckTop / length};
    SceneNode ramp =
        scaffold.Child("Ramp")
            .At(Vec3{(kRampWest + kRampEast) / 2, kDeckTop / 2, (kRampFoot + kDeckOuter) / 2} - up * 0.05f)
            .Turned({-pitch, 0, 0});
    Solid(ramp, {}, {width, 0.1f, length});
    KitMesh r;
    r.Box(wood, {}, {width, 0.1f, length}, plank * 0.8f);
    for (float side : {-1.0f, 1.0f}) {
        r.Box(wood, {side * (width / 2 - 0.04f), 0.05f, 0}, {0.08f, 0.22f, length}, plank * 0.7f);
        r.Box(metal, {side * (width / 2 - 0.02f), 1.0f, 0}, {0.05f, 0.05f, length}, rail);
    }
    const int treads = 16;
    for (int i = 0; i < treads; ++i) {
        const float along = -length / 2 + length * (float(i) + 0.5f) / float(treads);
        r.Box(wood, {0, 0.07f, along}, {width - 0.2f, 0.05f, 0.3f}, plank, {pitch, 0, 0});
    }
    for (int i = 1; i < 4; ++i)
        for (float side : {-1.0f, 1.0f})
            r.Cylinder(metal, {side * (width / 2 - 0.02f), 0, -length / 2 + length * float(i) / 4}, 0.035f,
                       1.0f, 6, pole, {pitch, 0, 0});
    ArtKit::Draw(ramp.Obj(), r.Build("ScaffoldRamp"));
    ArtKit::Draw(scaffold.Obj(), k.Build("Scaffolding"));
}

// The scaffold and the site's sign by the gate.
std::vector<Object*> BuildSiteProps(const SceneNode& house) {
    SceneNode scaffold = house.Child("Scaffolding");
    BuildScaffold(scaffold);

    MeshBuilder s;
    s.Add(*Primitives::Box({0.1f, 1.6f, 0.1f}), Mat4::TRS({0, 0.8f, 0}, {}, {1, 1, 1}), Rgb(110, 80, 50));
    s.Add(*Primitives::Box({1.4f, 0.7f, 0.05f}), Mat4::TRS({0, 1.6f, 0}, {}, {1, 1, 1}), Rgb(240, 190, 40));
    SceneNode sign = house.Child("BuildSign").At({-5.5f, 0, 5.5f});
    sign.Add<MeshRenderer>(s.Build("BuildSign"), SceneArt::Paint("BuildSign", Color::White()));
    return {&scaffold.Obj(), &sign.Obj()};
}

// The finished front door: the leaf hung in the doorway, closer to the inside face of the
// wall, opening inwards, a glazed transom over it; a painted casing frames the doorway outside.
void BuildFrontDoor(const SceneNode& finished) {
    SceneNode frame = finished.Child("FrontDoorFrame").At({kFrontDoorX, kWallBase, kNorthWallZ - 0.04f});
    BuildSwingDoor(frame, "FrontDoor", {kDoorWidth, kDoorHeight, 0.06f});
    KitMesh k;
    const Color casing = Rgb(236, 228, 210);
    const float outside = 0.14f;  // from the leaf to the wall's outer face, and a little proud of it
    for (float side : {-1.0f, 1.0f})
        k.Box(ArtMaterials::Paint(), {side * (kDoorWidth / 2 + 0.05f), kDoorwayHeight / 2 + 0.05f, outside},
              {0.1f, kDoorwayHeight + 0.1f, 0.03f}, casing);
    k.Box(ArtMaterials::Paint(), {0, kDoorwayHeight + 0.06f, outside}, {kDoorWidth + 0.2f, 0.12f, 0.03f},
          casing);
    const float transom = kDoorwayHeight - kDoorHeight;
    k.Box(ArtMaterials::Paint(), {0, kDoorHeight + 0.02f, 0.04f}, {kDoorWidth, 0.04f, 0.1f}, casing);
    k.Box(ArtMaterials::Glass(), {0, kDoorHeight + transom / 2 + 0.02f, 0.04f},
          {kDoorWidth, transom - 0.04f, 0.02f}, Rgb(150, 200, 230));
    ArtKit::Draw(frame.Obj(), k.Build("FrontDoorCasing"));
}

}  // namespace

void BuildHouse(SceneBuilder& b, Village& v) {
    const std::vector<ModuleRow> rows = HouseModules();
    auto ghost = SceneArt::Glaze("Surf_Ghost", {0.45f, 0.85f, 1.0f, 0.45f});
    SceneNode house = b.Root("House").KeyName().At({kHouseCentre.x, GroundHeight(kHouseCentre.x, kHouseCentre.z),
                                                     kHouseCentre.z});
    SceneNode doneRoot = house.Child("Done");
    BuildStoop(house);

    std::vector<Object*> done;
    for (size_t m = 0; m < rows.size(); ++m) {
        SceneNode finished = doneRoot.Child(rows[m].id).Inactive();
        if (m == kDoorModule)
            BuildFrontDoor(finished);
        else
            for (size_t i = 0; i < rows[m].elements.size(); ++i)
                Piece(finished, ElementName(i), rows[m].elements[i], rows[m].material, m == kFloorModule);
        done.push_back(&finished.Obj());
    }

    for (size_t m = 0; m < rows.size(); ++m) {
        const ModuleRow& row = rows[m];
        const MaterialRow& material = kMaterials[size_t(row.material)];
        SceneNode module = house.Child(row.id);
        auto& manager = module.Add<BuildingManager3>();
        std::vector<Object*> elements;
        for (size_t i = 0; i < row.elements.size(); ++i) {
            SceneNode e = Piece(module, ElementName(i), row.elements[i], row.material, m == kFloorModule);
            e.Add<MyObjectTag>().objectTag = material.tag;
            e.Inactive();
            elements.push_back(&e.Obj());
        }
        b.Ref(manager, "materialHold", manager.materialHold, v.rig.holdPoint.Get());
        b.Ref(manager, "constructionElements", manager.constructionElements, elements);
        b.Ref(manager, "completedObject", manager.completedObject, done[m]);
        for (int d : row.dependencies) manager.dependencies.push_back(done[size_t(d)]);
        for (int next : row.unblocking) manager.unblockingModules.push_back(Unblocked(rows, done, next));
        manager.saveKey = std::string("House_") + row.id;
        b.UniqueKey("module save key", manager.saveKey, module.Obj());
        manager.constructionMaterial = Surface(int(row.material));
        manager.transparentMaterial = ghost;
        manager.myTag = material.tag;
        manager.buildSound = SoundBank::ByName(SoundBank::kHammering);
        manager.audioSource = &module.Add<AudioSource>();
    }

    SceneNode watcher = b.Root("BuildingButton").KeyName();
    auto& show = watcher.Add<ShowButtonBuilding3>();
    b.Ref(show, "materialHold", show.materialHold, v.rig.holdPoint.Get());
    b.Ref(show, "universalButton", show.universalButton, v.ui.actionButton.Get());
    show.spriteButton = Icons::Get(Icon::Install);
    show.material = ghost;

    // What the finished house opens and clears.
    SceneNode porch = house.Child("PorchLight").At({-1.5f, 2.9f, 3.4f}).Inactive();
    auto& lamp = porch.Add<Light>(LightType::Point);
    lamp.intensity = 1.2f;
    lamp.range = 8;
    SceneNode status = b.Root("HouseStatus").KeyName();
    auto& statusBuilding = status.Add<StatusBuilding>();
    std::vector<Object*> opened = {&porch.Obj()};
    if (Object* shop = b.GetWorld().FindByPath("FurnitureShop")) opened.push_back(shop);
    b.Ref(statusBuilding, "activateObjects", statusBuilding.activateObjects, opened);
    b.Ref(statusBuilding, "deactivateObjects", statusBuilding.deactivateObjects, BuildSiteProps(house));

    // The stand and the house are both built now: check that they fit together.
    for (const std::string& fault : SiteCheck::Faults(b.GetWorld())) Log::Error("Building site: " + fault);
}

}  // namespace kh::village
