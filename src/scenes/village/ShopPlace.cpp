/*
 * Builds the places where the player trades: a counter with its seller and building, a trigger
 * volume for the customer, and a second volume where goods are returned. The counter part stands
 * on its own, and the shop part calls it first, then adds a BuyItem and wires it to widgets taken
 * from the village's backpack and shop UI. Those two must therefore be filled in before a shop is
 * built. Parts are laid out in the place's own frame, so its position and yaw are set before the
 * return volume is worked out from them.
 */
#include "scenes/village/ShopPlace.h"

#include <string>
#include <vector>

#include "inventory/Inventory.h"
#include "inventory/Item.h"
#include "inventory/ReturnItemTrigger.h"
#include "inventory/SaveLoadInventory.h"
#include "inventory/TestSave.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/SceneArt.h"
#include "scenes/village/BackpackUi.h"
#include "scenes/village/ShopUi.h"
#include "scenes/village/TradeData.h"
#include "scenes/village/VillageScene.h"
#include "trade/BuyItem.h"

namespace kh::village {
namespace {

// In the place's frame: the customer stands around the origin, facing +z.
constexpr float kCounterZ = 1.5f;
constexpr Vec3 kCounterSize{3.2f, 1.0f, 0.6f};
// Between the counter, whose far side is at 1.5 + 0.3 = 1.8, and the building front at 3.2.
constexpr float kSellerZ = 2.4f;
constexpr float kBuildingFrontZ = 3.2f;
constexpr Vec3 kBesideCounter{3, 0, -1.5f};  // the default door volume, clear of the counter's
constexpr Color kCounterColor{0.5f, 0.34f, 0.2f};
constexpr Color kRoofColor{0.35f, 0.33f, 0.32f};
constexpr Color kSkinColor{0.9f, 0.72f, 0.58f};
constexpr Color kApronColor{0.3f, 0.4f, 0.62f};

// A move without turn or scale, for parts that stand square in the place's frame.
Mat4 At(Vec3 p) { return Mat4::TRS(p, {}, {1, 1, 1}); }

// Counter, awning on two posts, the building behind with a door and a sign board.
std::shared_ptr<const Mesh> PlaceMesh(const CounterSpot& spot) {
    const Vec3 size = spot.building;
    MeshBuilder m;
    // Boxes are centred on their position, so each is raised by half its height to stand on the
    // ground. All parts go into one mesh, each with its own colour.
    m.Add(*Primitives::Box(kCounterSize), At({0, kCounterSize.y / 2, kCounterZ}), kCounterColor);
    // The centre of the building, set back by half its depth so that the front wall stays at
    // kBuildingFrontZ for a building of any depth.
    const float back = kBuildingFrontZ + size.z / 2;
    m.Add(*Primitives::Box(size), At({0, size.y / 2, back}), spot.walls);
    // Overhangs the walls by 0.3 on each side. Its centre is 0.12 above the wall top and half its
    // thickness is 0.125, so it sinks in slightly and leaves no gap.
    m.Add(*Primitives::Box({size.x + 0.6f, 0.25f, size.z + 0.6f}),
          At({0, size.y + 0.12f, back}), kRoofColor);
    m.Add(*Primitives::Box({1.1f, 2.1f, 0.08f}), At({size.x / 2 - 1.2f, 1.05f, kBuildingFrontZ}), kCounterColor);
    // Centred 0.06 before the wall and 0.1 thick, so its back is 0.01 clear of the wall and the
    // two surfaces don't flicker.
    m.Add(*Primitives::Box({4.2f, 0.7f, 0.1f}), At({0, size.y - 0.3f, kBuildingFrontZ - 0.06f}), spot.awning);
    // The awning leans out over the counter.
    m.Add(*Primitives::Box({4.0f, 0.08f, 2.4f}), Mat4::TRS({0, 2.6f, kCounterZ + 0.4f}, Quat::Euler({-12, 0, 0}),
                                                        {1, 1, 1}),
          spot.awning);
    // Half the awning's width is 2.0, so posts at 1.9 stand just inside its ends, on the
    // customer's side of the counter.
    for (float x : {-1.9f, 1.9f}) m.Add(*Primitives::Box({0.1f, 2.5f, 0.1f}), At({x, 1.25f, kCounterZ - 0.7f}), kCounterColor);
    return m.Build(std::string(spot.name) + "Mesh");
}

// The origin is at the feet, so the figure is placed by its ground point.
std::shared_ptr<const Mesh> SellerMesh() {
    MeshBuilder m;
    m.Add(*Primitives::Capsule(0.28f, 1.2f), At({0, 0.9f, 0}), kApronColor);
    m.Add(*Primitives::Sphere(0.16f), At({0, 1.72f, 0}), kSkinColor);
    return m.Build("SellerFigure");
}

// Takes a plan position: the `y` of the Vec2 is the world's z, and the height comes from the
// terrain.
Vec3 OnGround(Vec2 p) { return {p.x, GroundHeight(p.x, p.y), p.y}; }

}  // namespace

// Makes a place without any trade in it; the caller adds the component that reacts to the volume.
// The trigger is on the root, while the solid colliders are on children.
SceneNode BuildCounterPlace(SceneBuilder& b, const CounterSpot& spot) {
    SceneNode place = b.Root(spot.name).KeyName();
    place.At(OnGround(spot.position)).Turned({0, spot.yaw, 0});
    auto& volume = place.Add<BoxCollider>();
    volume.size = kCounterVolume;
    volume.center = {0, kCounterVolume.y / 2, 0};
    volume.SetTrigger(true);

    // White, as the colours are given to the parts of the mesh.
    auto surface = SceneArt::Paint("ShopPaint", Color::White());
    SceneNode building = place.Child(std::string(spot.name) + "_Building");
    building.Add<MeshRenderer>(PlaceMesh(spot), surface);
    auto& counter = building.Add<BoxCollider>();
    // Repeats the numbers used in PlaceMesh; if the drawn counter moves, this must move with it.
    counter.center = {0, kCounterSize.y / 2, kCounterZ};
    counter.size = kCounterSize;
    SceneNode walls = place.Child(std::string(spot.name) + "_Walls");
    auto& wallBox = walls.Add<BoxCollider>();
    wallBox.center = {0, spot.building.y / 2, kBuildingFrontZ + spot.building.z / 2};
    wallBox.size = spot.building;
    // Turned round to face the customer, who looks towards +z.
    SceneNode seller = place.Child(std::string(spot.name) + "_Seller").At({0, 0, kSellerZ}).Turned({0, 180, 0});
    seller.Add<MeshRenderer>(SellerMesh(), surface);
    return place;
}

// For a place with no door position of its own. The fixed offset turns with the place: at yaw 0
// and position (10, 20) the volume lands at (13, 18.5). The height is dropped here because the
// other overload takes it from the ground.
ReturnItemTrigger* BuildReturnVolume(SceneBuilder& b, Village& v, const SceneNode& place) {
    const Vec3 beside = place->TransformPoint(kBesideCounter);
    return BuildReturnVolume(b, v, place, {beside.x, beside.z});
}

// `doorXZ` is in world coordinates. The returned component belongs to the door's object.
ReturnItemTrigger* BuildReturnVolume(SceneBuilder& b, Village& v, const SceneNode& place, Vec2 doorXZ) {
    const BackpackUi& bag = v.backpack;
    SceneNode door = place.Child(place->Name() + "_Door").KeyName();
    // The door is a child of the place, so the world point is turned back into the place's frame;
    // the height is sampled at the door, which may lie higher or lower than the counter.
    door.At(place->InverseTransformPoint(OnGround(doorXZ)));
    auto& volume = door.Add<BoxCollider>();
    volume.size = kReturnVolume;
    volume.center = {0, kReturnVolume.y / 2, 0};
    volume.SetTrigger(true);
    auto& returner = door.Add<ReturnItemTrigger>();
    b.Ref(returner, "inventory", returner.inventory, bag.inventory.Get());
    b.Ref(returner, "tSave", returner.tSave, bag.testSave.Get());
    b.Ref(returner, "removeButton", returner.removeButton, bag.putBackButton.Get());
    b.Ref(returner, "useButton", returner.useButton, bag.useButton.Get());
    return &returner;
}

// Every shop is given the same widgets from `v.shops` and `v.backpack`; what differs is the goods,
// the percentage, the spot and the return door.
SceneNode BuildShopPlace(SceneBuilder& b, Village& v, const ShopSpot& spot) {
    SceneNode place = BuildCounterPlace(b, spot.counter);
    const ShopUi& ui = v.shops;
    const BackpackUi& bag = v.backpack;
    auto& shop = place.Add<BuyItem>();
    std::vector<Item*> goods;
    // An ItemId is used as an index into the save's item list, so that list must be in ItemId
    // order and filled by now.
    for (ItemId id : spot.goods) goods.push_back(bag.save->items[size_t(id)].Get());
    b.Ref(shop, "inventory", shop.inventory, bag.inventory.Get());
    b.Ref(shop, "items", shop.items, goods);
    shop.percentCost = spot.percentCost;
    b.Ref(shop, "saveInventory", shop.saveInventory, bag.save.Get());
    b.Ref(shop, "openShopButton", shop.openShopButton, ui.openShopButton.Get());
    b.Ref(shop, "shopPanel", shop.shopPanel, ui.shopPanel.Get());
    b.Ref(shop, "closeButton", shop.closeButton, ui.closeShopButton.Get());
    b.Ref(shop, "buyItemButtonTemplate", shop.buyItemButtonTemplate, ui.goodsButtonTemplate.Get());
    b.Ref(shop, "inventoryPanel", shop.inventoryPanel, bag.panel.Get());
    b.Ref(shop, "buyPanel", shop.buyPanel, ui.buy.panel.Get());
    b.Ref(shop, "titleText", shop.titleText, ui.buy.title.Get());
    b.Ref(shop, "descriptionText", shop.descriptionText, ui.buy.description.Get());
    b.Ref(shop, "choiceText", shop.choiceText, ui.buy.choice.Get());
    b.Ref(shop, "buyButton", shop.buyButton, ui.buy.confirm.Get());
    b.Ref(shop, "closeBuyButton", shop.closeBuyButton, ui.buy.cancel.Get());
    b.Ref(shop, "buySlider", shop.buySlider, ui.buy.slider.Get());
    b.Ref(shop, "confirmationPanel", shop.confirmationPanel, ui.confirmationPanel.Get());
    b.Ref(shop, "confirmationText", shop.confirmationText, ui.confirmationText.Get());
    b.Ref(shop, "confirmYesButton", shop.confirmYesButton, ui.confirmYesButton.Get());
    b.Ref(shop, "confirmNoButton", shop.confirmNoButton, ui.confirmNoButton.Get());
    // The place already has its position and yaw here, which the door's local position depends on.
    b.Ref(shop, "returnItem", shop.returnItem, BuildReturnVolume(b, v, place, spot.returnDoor));
    // Left to the end, when the shop and its door, a child of the place, are complete.
    if (!spot.active) place.Inactive();
    return place;
}

}  // namespace kh::village
