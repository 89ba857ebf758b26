// The plot's garden: four beds with their own countdowns and floating labels, the seed
// kinds and what grows from them, and the plant button.
#include <array>
#include <string>
#include <vector>

#include "garden/GardenItem.h"
#include "garden/GardenItemManager.h"
#include "garden/GardenSystem.h"
#include "garden/ShowButtonGarden.h"
#include "garden/TimerController.h"
#include "inventory/Item.h"
#include "inventory/TestSave.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Text.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/ItemsCatalogue.h"
#include "scenes/village/ItemsData.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {
namespace {

struct SeedKind {
    ItemId seed;
    int32_t seedId;
    const char* seedName;
    int32_t maturationTime;  // seconds
    ItemId product;
};
constexpr std::array<SeedKind, 4> kSeedKinds{{
    {kRadishSeeds, 1, "Редис", 60, kRadish},
    {kCarrotSeeds, 2, "Морковь", 300, kCarrot},
    {kSeedPotato, 3, "Картофель", 900, kPotato},
    {kTomatoSeeds, 4, "Помидор", 1800, kTomato},
}};
// The product sits this far below the soil while growing and rises by the second when ripe.
constexpr float kLowerPlacement = -0.25f, kTopPlacement = 0.3f;
constexpr int kHarvestPerBed = 3;  // a harvest is a copy of the vegetable's template

constexpr std::array<Vec2, 4> kBeds{{{320, 176}, {320, 179}, {324, 176}, {324, 179}}};
// A bed in its own frame: x across, y along, z up (the bed is turned so that local z is
// world up). Its origin is the soil's surface, so a ripe product sits on it and a growing
// one lies buried inside the bed's collider.
constexpr Vec3 kBedSize{1.4f, 2.4f, 0.3f};
constexpr Color kBedWood{0.5f, 0.34f, 0.2f}, kSoilColor{0.3f, 0.2f, 0.13f};

// The seed templates learn what grows from them (once: templates outlive a reload).
std::vector<Handle<GardenItem>> SeedKinds(World& world) {
    const std::vector<Item*> catalogue = BuildItemCatalogue(world);
    std::vector<Handle<GardenItem>> kinds;
    for (const SeedKind& k : kSeedKinds) {
        Object& seed = catalogue[size_t(k.seed)]->GetObject();
        GardenItem* kind = seed.GetComponent<GardenItem>();
        if (!kind) {
            kind = &seed.AddComponent<GardenItem>();
            kind->seedId = k.seedId;
            kind->seedName = k.seedName;
            kind->maturationTime = k.maturationTime;
            kind->matureProduct = &catalogue[size_t(k.product)]->GetObject();
            kind->lowerPlacementPoint = kLowerPlacement;
            kind->topPlacementPoint = kTopPlacement;
            catalogue[size_t(k.product)]->amountInStack = kHarvestPerBed;
        }
        kinds.emplace_back(kind);
    }
    return kinds;
}

// A wooden frame around the soil, in the bed's own frame (z up).
std::shared_ptr<const Mesh> FrameMesh() {
    MeshBuilder m;
    const float t = 0.08f;
    const float height = kBedSize.z + 0.05f, middle = 0.05f - height / 2;
    for (float side : {-1.0f, 1.0f}) {
        m.Add(*Primitives::Box({t, kBedSize.y, height}), Mat4::TRS({side * (kBedSize.x - t) / 2, 0, middle}, {}, {1, 1, 1}),
              kBedWood);
        m.Add(*Primitives::Box({kBedSize.x, t, height}), Mat4::TRS({0, side * (kBedSize.y - t) / 2, middle}, {}, {1, 1, 1}),
              kBedWood);
    }
    return m.Build("GardenBedFrame");
}

Text& TimerLabel(SceneBuilder& b, Village& v, int n) {
    SceneNode label = b.Node(v.ui.canvas->GetObject()).Child("GardenTimerLabel_" + std::to_string(n));
    auto& rect = label.Add<RectTransform>();
    rect.Place({0, 0}, {0, 0}, {180, 60});
    auto& text = label.Add<Text>();
    text.fontSize = 44;
    text.bold = true;
    text.color = Color{1, 0.97f, 0.8f};
    label.Inactive();
    return text;
}

}  // namespace

void BuildGarden(SceneBuilder& b, Village& v) {
    World& world = b.GetWorld();
    // On an object of its own: the one kept from an earlier load removes this copy's
    // whole object, and keeps its own across loads.
    b.Root("GardenItemManager").Add<GardenItemManager>().availableGardenItems = SeedKinds(world);
    SceneNode garden = b.Root("Garden");

    auto& plant = garden.Add<ShowButtonGarden>();
    b.Ref(plant, "materialHold", plant.materialHold, v.rig.holdPoint.Get());
    b.Ref(plant, "seedButton", plant.seedButton, v.ui.actionButton.Get());
    plant.buttonSprite = Icons::Get(Icon::Plant);

    auto frame = FrameMesh();
    auto wood = SceneArt::Paint("GardenBedWood", Color::White());
    auto soil = SceneArt::Paint("GardenSoil", kSoilColor);
    for (size_t i = 0; i < kBeds.size(); ++i) {
        const int n = int(i) + 1;
        const Vec2 at = kBeds[i];
        SceneNode bed = garden.Child("GardenBed_" + std::to_string(n)).KeyName().Tag(GardenSystem::kRegionTag);
        bed.At({at.x, GroundHeight(at.x, at.y) + kBedSize.z, at.y}).Turned({-90, 0, 0});
        bed.Add<MeshRenderer>(frame, wood);
        auto& solid = bed.Add<BoxCollider>();
        solid.center = {0, 0, -kBedSize.z / 2};
        solid.size = kBedSize;
        SceneNode earth = bed.Child("Soil").At({0, 0, -0.05f});
        earth.Add<MeshRenderer>(Primitives::Box({kBedSize.x - 0.16f, kBedSize.y - 0.16f, 0.1f}), soil).castShadows =
            false;

        auto& timer = bed.Add<TimerController>();
        b.Ref(timer, "timerText", timer.timerText, &TimerLabel(b, v, n));
        timer.saveKeyTimerRunning = "GardenTimer_" + std::to_string(n) + "_Running";
        timer.saveKeyTimerStartTime = "GardenTimer_" + std::to_string(n) + "_Start";
        timer.labelAnchor = &bed.Obj();
        b.UniqueKey("garden timer", timer.saveKeyTimerRunning, bed.Obj());

        auto& system = bed.Add<GardenSystem>();
        b.Ref(system, "materialHold", system.materialHold, v.rig.holdPoint.Get());
        b.Ref(system, "timerController", system.timerController, &timer);
        b.Ref(system, "tSave", system.tSave, v.backpack.testSave.Get());
        b.Ref(system, "removeButton", system.removeButton, v.backpack.putBackButton.Get());
    }
    if (const std::string faults = GardenSystem::SharingFaults(world); !faults.empty())
        Log::Error("Garden beds: " + faults);
}

}  // namespace kh::village
