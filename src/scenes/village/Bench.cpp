// The bench by the plot's gate, built from planks bought at the hardware shop and carried
// in the hand: two legs and three seat planks.
#include "construction/BuildingManager2.h"
#include "construction/ShowButtonBuilding2.h"
#include "inventory/InventoryInteractionHandler.h"
#include "inventory/TestSave.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icons.h"
#include "player/MyObjectTag.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/ConstructionData.h"
#include "scenes/village/ConstructionSite.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {
namespace {

// Only x and z count here; BuildBench takes the height from the ground at that point.
constexpr Vec3 kBenchPosition{306, 0, 206};

// One box of the bench: its centre relative to the bench's root, and its full edge lengths. A leg
// 0.44 high centred at 0.22 reaches from 0 to 0.44, and the seat planks, 0.05 thick at 0.47, begin
// just above it at 0.445.
struct BenchPiece {
    Vec3 at;
    Vec3 size;
};
// Legs first, then the seat from the back to the front.
constexpr BenchPiece kPieces[] = {
    {{-0.7f, 0.22f, 0}, {0.1f, 0.44f, 0.42f}}, {{0.7f, 0.22f, 0}, {0.1f, 0.44f, 0.42f}},
    {{0, 0.47f, -0.14f}, {1.7f, 0.05f, 0.13f}}, {{0, 0.47f, 0}, {1.7f, 0.05f, 0.13f}},
    {{0, 0.47f, 0.14f}, {1.7f, 0.05f, 0.13f}},
};

}  // namespace

// Looks up TestSave and the inventory's hand in the world, so the backpack has to be built before
// the bench for both to be found.
void BuildBench(SceneBuilder& b, Village& v) {
    World& world = b.GetWorld();
    auto ghost = SceneArt::Glaze("Surf_Ghost2", {0.55f, 0.85f, 1.0f, 0.45f});
    auto wood = SceneArt::Paint("Surf_Plank", Rgb(196, 160, 110));
    SceneNode bench = b.Root("Bench").KeyName().At(
        {kBenchPosition.x, GroundHeight(kBenchPosition.x, kBenchPosition.z), kBenchPosition.z});
    std::vector<Object*> elements;
    int n = 0;
    for (const BenchPiece& p : kPieces) {
        // The pieces are named E00 to E04 in the order of kPieces and start inactive. The manager
        // gets them in that same order, so reordering the table changes which name belongs to
        // which piece.
        SceneNode e = bench.Child("E0" + std::to_string(n++)).At(p.at).Inactive();
        e.Add<MeshRenderer>(Primitives::Box(p.size), wood);
        e.Add<BoxCollider>().size = p.size;
        e.Add<MyObjectTag>().objectTag = "Plank";
        elements.push_back(&e.Obj());
    }
    auto& manager = bench.Add<BuildingManager2>();
    b.Ref(manager, "materialHold", manager.materialHold, v.rig.holdPoint.Get());
    b.Ref(manager, "constructionElements", manager.constructionElements, elements);
    b.Ref(manager, "putMaterialButton", manager.putMaterialButton, v.ui.actionButton.Get());
    b.Ref(manager, "tSave", manager.tSave, world.FindFirst<TestSave>());
    auto* hand = world.FindFirst<InventoryInteractionHandler>();
    b.Ref(manager, "removeButton", manager.removeButton, hand ? hand->removeButton.Get() : nullptr);
    manager.transparentMaterial = ghost;
    manager.saveKey = "Bench_Build";

    // The watcher is a root of its own, but shares the hold point, the action button and the ghost
    // material with the manager.
    SceneNode watcher = b.Root("BuildingButton2").KeyName();
    auto& show = watcher.Add<ShowButtonBuilding2>();
    b.Ref(show, "materialHold", show.materialHold, v.rig.holdPoint.Get());
    b.Ref(show, "universalButton", show.universalButton, v.ui.actionButton.Get());
    show.spriteButton = Icons::Get(Icon::Install);
    show.material = ghost;
}

}  // namespace kh::village
