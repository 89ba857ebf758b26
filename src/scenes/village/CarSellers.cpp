// Where the two locked cars are earned: дед Пётр by his gate sells the sedan (his sale
// panel hangs under him and goes with him), and the orange truck opens its advert panel
// to whoever comes near.
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/CarsData.h"
#include "scenes/village/CarsUi.h"
#include "scenes/village/VillageScene.h"
#include "vehicles/BuyAvto.h"
#include "vehicles/GetInCar.h"
#include "vehicles/SpawnCar.h"
#include "vehicles/RewardMTZ.h"

namespace kh::village {
namespace {

// The capsule is 1.7 high and centred at 0.85, so the feet are at the node's origin. BuildSeller
// gives the collider the same radius, height and centre; change them together.
std::shared_ptr<const Mesh> GrandfatherMesh() {
    MeshBuilder m;
    m.Add(*Primitives::Capsule(0.3f, 1.7f), Mat4::TRS({0, 0.85f, 0}, {}, {1, 1, 1}), Color{0.36f, 0.3f, 0.24f});
    m.Add(*Primitives::Sphere(0.16f), Mat4::TRS({0, 1.62f, 0}, {}, {1, 1, 1}), Color{0.9f, 0.76f, 0.64f});
    m.Add(*Primitives::Cylinder(0.2f, 0.1f), Mat4::TRS({0, 1.78f, 0}, {}, {1, 1, 1}), Color{0.25f, 0.25f, 0.3f});
    return m.Build("Grandfather");
}

// Fills the panel except for its margins. bottomInset is the larger one, to keep the text clear of
// the row of buttons below it.
Text& PanelText(const SceneNode& panel, std::string name, float bottomInset) {
    SceneNode node = panel.Child(std::move(name)).KeyName();
    node.Add<RectTransform>().Stretch(40, bottomInset, 40, 30);
    auto& text = node.Add<Text>();
    text.fontSize = kPanelFontSize;
    text.color = Color::White();
    return text;
}

// The anchor {0.5, 0} measures the position from the middle of the panel's bottom edge. Two
// buttons 420 wide at -230 and 230 are 460 apart, which leaves 40 between them.
Button& PanelButton(const SceneNode& panel, std::string name, const char* caption, Vec2 at, Vec2 size) {
    return BuildCarButton(panel, std::move(name), {{0.5f, 0}, at, size}, caption, kButtonColor, kPanelFontSize,
                          Color::Black());
}

// Reads v.cars.sedan and v.cars.sedanSpawn, which BuildCars fills in, so the cars must be built
// first.
void BuildSeller(SceneBuilder& b, Village& v) {
    SceneNode seller = b.Root("CarSeller").KeyName();
    seller.At({kSellerPosition.x, GroundHeight(kSellerPosition.x, kSellerPosition.z), kSellerPosition.z})
        .Turned({0, 90, 0});
    SceneNode figure = seller.Child("DedPetr").KeyName();
    figure.Add<MeshRenderer>(GrandfatherMesh(), SceneArt::Paint("Villager", Color::White()));
    auto& solid = figure.Add<CapsuleCollider>();
    solid.center = {0, 0.85f, 0};
    solid.radius = 0.3f;
    solid.height = 1.7f;
    // The trigger is on the seller's root beside BuyAvto, while the solid capsule is on the figure
    // below it. Raising the centre by half the height puts the bottom of the volume on the ground.
    auto& trigger = seller.Add<BoxCollider>();
    trigger.SetTrigger(true);
    trigger.center = {0, kSellerTriggerSize.y / 2, 0};
    trigger.size = kSellerTriggerSize;

    SceneNode ui = seller.Child("CarSaleUi");
    ui.Add<Canvas>().sortingOrder = 10;
    SceneNode panel = BuildCarPanel(ui, "CarSalePanel", kSalePanelPlace);
    Text& info = PanelText(panel, "CarSaleText", 150);
    Button& buy = PanelButton(panel, "BuyCarButton", "", {-230, 80}, {420, 100});
    Button& close = PanelButton(panel, "CarSaleClose", "Закрыть", {230, 80}, {420, 100});
    // The listener holds a handle and tests it, so a click after the panel is gone does nothing.
    close.onClick.AddPersistentListener([p = Handle<Object>(&panel.Obj())] {
        if (p) p->SetActive(false);
    });
    panel.Inactive();

    auto& sale = seller.Add<BuyAvto>();
    b.Ref(sale, "inCar", sale.inCar, v.cars.sedan.Get());
    b.Ref(sale, "spawnCar", sale.spawnCar, v.cars.sedanSpawn.Get());
    b.Ref(sale, "panel", sale.panel, &panel.Obj());
    b.Ref(sale, "textInfo", sale.textInfo, &info);
    b.Ref(sale, "buyButton", sale.buyButton, &buy);
    sale.carPositionDefault = kBoughtSedanPosition;
    sale.carRotationDefault = kBoughtSedanEuler;
}

// Uses v.cars.truck and the player's controller, so it too has to come after the cars and the
// player rig.
void BuildTruckReward(SceneBuilder& b, Village& v) {
    SceneNode ui = b.Root("RewardUi");
    ui.Add<Canvas>().sortingOrder = 10;
    SceneNode panel = BuildCarPanel(ui, "RewardPanel", kRewardPanelPlace);
    Text& text = PanelText(panel, "RewardText", 170);
    text.alignment = TextAlignment::MiddleCenter;
    // Replaces the size that PanelText has just set.
    text.fontSize = kPanelFontSize + 6;
    PanelButton(panel, "WatchAdvertButton", "Смотреть рекламу", {-230, 80}, {420, 100});
    Button& close = PanelButton(panel, "RewardClose", "Закрыть", {230, 80}, {420, 100});
    panel.Inactive();

    SceneNode zone = b.Root("RewardTrigger").KeyName();
    // Unlike the seller's trigger, this one needs no raised centre: the node itself stands at the
    // middle of the volume.
    zone.At(kRewardTriggerCentre);
    auto& trigger = zone.Add<BoxCollider>();
    trigger.SetTrigger(true);
    trigger.size = kRewardTriggerSize;
    auto& reward = zone.Add<RewardMTZ>();
    b.Ref(reward, "p_Reward", reward.p_Reward, &panel.Obj());
    b.Ref(reward, "inCar", reward.inCar, v.cars.truck.Get());
    b.Ref(reward, "text", reward.text, &text);
    b.Ref(reward, "playerController", reward.playerController, v.rig.controller.Get());
    // Added only now because it needs the reward component, which did not exist when the button
    // was made. Closing must also release the rotate lock; hiding the panel alone would leave that
    // call out.
    close.onClick.AddPersistentListener([p = Handle<Object>(&panel.Obj()), r = Handle<RewardMTZ>(&reward)] {
        if (p) p->SetActive(false);
        if (r) r->SwithRotateLock(false);
    });
}

}  // namespace

// Run this after BuildCars: both halves take their cars from v.cars.
void BuildCarSellers(SceneBuilder& b, Village& v) {
    BuildSeller(b, v);
    BuildTruckReward(b, v);
}

}  // namespace kh::village
