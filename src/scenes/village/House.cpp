// The house on the plot: eighteen modules whose elements stand hidden in place until
// installed, each module's finished look beside it, the watcher that shows ghosts, and
// the building site's props that the finished house clears away.
#include "construction/BuildingManager3.h"
#include "construction/ShowButtonBuilding3.h"
#include "construction/SiteCheck.h"
#include "platform/base/Log.h"
#include "construction/StatusBuilding.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Button.h"
#include "player/MyObjectTag.h"
#include "platform/ui/Icons.h"
#include "platform/ui/UiStyle.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/ConstructionData.h"
#include "scenes/village/ConstructionSite.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {
namespace {

constexpr int kFloorModule = 2;  // M03: furniture stands on it

std::shared_ptr<Material> Surface(int material) {
    const MaterialRow& row = kMaterials[size_t(material)];
    return row.tag == std::string_view("Mat_Window") ? SceneArt::Glaze(row.surface, {0.6f, 0.8f, 0.95f, 0.45f})
                                                     : SceneArt::Paint(row.surface, row.color);
}

// One element's look and body; the module's elements and its finished look are both made of these.
SceneNode Piece(const SceneNode& parent, std::string name, const ElementSpot& spot, int material, bool floor) {
    SceneNode piece = parent.Child(std::move(name)).At(spot.at).Turned(spot.euler);
    piece.Add<MeshRenderer>(Primitives::Box(spot.size), Surface(material));
    piece.Add<BoxCollider>().size = spot.size;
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

// Scaffolding along the south and west walls and the site's sign by the gate.
std::vector<Object*> BuildSiteProps(const SceneNode& house) {
    MeshBuilder m;
    const Color pole = Rgb(120, 120, 118), plank = Rgb(190, 150, 96);
    for (float x : {-4.6f, -1.5f, 1.5f, 4.6f})
        for (float z : {-3.8f, -4.6f})
            m.Add(*Primitives::Box({0.08f, 3.4f, 0.08f}), Mat4::TRS({x, 1.7f, z}, {}, {1, 1, 1}), pole);
    for (float y : {1.2f, 2.6f})
        m.Add(*Primitives::Box({9.4f, 0.06f, 0.9f}), Mat4::TRS({0, y, -4.2f}, {}, {1, 1, 1}), plank);
    SceneNode scaffold = house.Child("Scaffolding");
    scaffold.Add<MeshRenderer>(m.Build("Scaffolding"), SceneArt::Paint("Scaffolding", Color::White()));

    MeshBuilder s;
    s.Add(*Primitives::Box({0.1f, 1.6f, 0.1f}), Mat4::TRS({0, 0.8f, 0}, {}, {1, 1, 1}), Rgb(110, 80, 50));
    s.Add(*Primitives::Box({1.4f, 0.7f, 0.05f}), Mat4::TRS({0, 1.6f, 0}, {}, {1, 1, 1}), Rgb(240, 190, 40));
    SceneNode sign = house.Child("BuildSign").At({-5.5f, 0, 5.5f});
    sign.Add<MeshRenderer>(s.Build("BuildSign"), SceneArt::Paint("BuildSign", Color::White()));
    return {&scaffold.Obj(), &sign.Obj()};
}

}  // namespace

void BuildHouse(SceneBuilder& b, Village& v) {
    const std::vector<ModuleRow> rows = HouseModules();
    auto ghost = SceneArt::Glaze("Surf_Ghost", {0.45f, 0.85f, 1.0f, 0.45f});
    SceneNode house = b.Root("House").KeyName().At({kHouseCentre.x, GroundHeight(kHouseCentre.x, kHouseCentre.z),
                                                     kHouseCentre.z});
    SceneNode doneRoot = house.Child("Done");

    std::vector<Object*> done;
    for (size_t m = 0; m < rows.size(); ++m) {
        SceneNode finished = doneRoot.Child(rows[m].id).Inactive();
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
        manager.constructionMaterial = Surface(row.material);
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
