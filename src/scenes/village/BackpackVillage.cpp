// The backpack in the village: the item catalogue, the backpack's interface on the
// on-foot canvas, and a few items lying on the plot for a new player to pick up once.
#include "inventory/Item.h"
#include "platform/core/World.h"
#include "platform/ui/AimDot.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/BackpackUi.h"
#include "scenes/village/ItemsCatalogue.h"
#include "scenes/village/ItemsData.h"
#include "scenes/village/StarterItems.h"
#include "scenes/village/VillageData.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {

BackpackUi BuildBackpack(SceneBuilder& b, Village& v) {
    World& world = b.GetWorld();
    BackpackRefs refs;
    refs.onFootCanvas = v.ui.canvas ? &v.ui.canvas->GetObject() : nullptr;
    refs.holdPoint = v.rig.holdPoint.Get();
    refs.player = v.rig.body.Get();
    refs.catalogue = BuildItemCatalogue(world);
    BackpackUi ui = BuildBackpackUi(b, refs);
    // The pickup buttons are action buttons too: the aim dot lights for them.
    if (AimDot* aim = v.ui.aimDot.Get())
        for (Button* offer : {ui.pickupButton.Get(), ui.pickupFurnitureButton.Get()}) aim->offers.emplace_back(offer);

    SceneNode loose = b.Root("LooseItems");
    auto& starters = loose.Add<StarterItems>();
    for (const StarterItem& s : kStarterItems) {
        if (StarterItems::IsTaken(s.objectName)) continue;
        const ItemRecipe& recipe = kItems[size_t(s.id)];
        const float x = kSpawn.x + s.offsetXZ.x, z = kSpawn.z + s.offsetXZ.y;
        const Vec3 onGround{x, GroundHeight(x, z) + recipe.size.y / 2 + 0.02f, z};
        Item& item = PlaceItem(world, *refs.catalogue[size_t(s.id)], s.objectName, onGround, loose);
        b.KeyName(item.GetObject());
        starters.items.emplace_back(&item.GetObject());
    }
    return ui;
}

}  // namespace kh::village
