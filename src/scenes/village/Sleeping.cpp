// Sleeping: the free bed in the construction trailer, the paid bed in the guest house,
// and the fade to black over everything but the advert.
#include "needs/NeedsSystem.h"
#include "needs/SleepingSystem.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/ArtKit.h"
#include "scenes/ArtMaterials.h"
#include "scenes/KitMesh.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/VillageScene.h"
#include "world_time/TimeController.h"

namespace kh::village {
namespace {

// Over the HUD, the panels and the loading cover; the advert (30000) stays above it.
constexpr int kFadeCanvasOrder = 1000;
constexpr Vec3 kBedSize{1, 0.5f, 2};
constexpr Color kBedFrame{0.42f, 0.27f, 0.16f}, kLinen{0.93f, 0.91f, 0.86f};

// A wooden bed, its head to the north (+z): legs, frame, headboard, mattress, blanket, pillow.
KitModel BedModel(const char* name, Color blanket) {
    using M = ArtMaterials;
    KitMesh k;
    for (float x : {-0.45f, 0.45f})
        for (float z : {-0.95f, 0.95f}) k.Box(M::Wood(), {x, 0.13f, z}, {0.08f, 0.26f, 0.08f}, kBedFrame);
    k.Box(M::Wood(), {0, 0.28f, 0}, {1.0f, 0.06f, 2.0f}, kBedFrame);
    k.Box(M::Wood(), {0, 0.5f, 0.98f}, {1.0f, 0.6f, 0.06f}, kBedFrame);
    k.Box(M::Wood(), {0, 0.38f, -0.98f}, {1.0f, 0.3f, 0.05f}, kBedFrame);
    k.Box(M::Paint(), {0, 0.38f, 0}, {0.92f, 0.14f, 1.9f}, kLinen);
    k.Box(M::Paint(), {0, 0.46f, -0.22f}, {0.96f, 0.04f, 1.42f}, blanket);
    k.Box(M::Paint(), {0, 0.5f, 0.68f}, {0.62f, 0.1f, 0.36f}, kLinen);
    return k.Build(name);
}

void BuildBed(SceneBuilder& b, const char* name, const char* tag, Vec2 at, Color blanket) {
    SceneNode bed = b.Root(name).KeyName().Tag(tag).At({at.x, GroundHeight(at.x, at.y), at.y});
    ArtKit::Draw(bed.Obj(), BedModel(name, blanket));
    auto& solid = bed.Add<BoxCollider>();
    solid.center = {0, kBedSize.y / 2, 0};
    solid.size = kBedSize;
}

}  // namespace

void BuildSleeping(SceneBuilder& b, Village& v) {
    BuildBed(b, "Bed", "Bed", {325, 205}, Color{0.3f, 0.42f, 0.62f});
    BuildBed(b, "PayBed", "PayBed", {205, 268}, Color{0.62f, 0.2f, 0.18f});

    Canvas& canvas = UiBuilder::CreateCanvas(b.GetWorld(), "SleepUi", kFadeCanvasOrder);
    Image& fade = UiBuilder::CreateImage(canvas.GetObject(), "SleepFade", Color{0, 0, 0, 0});
    b.KeyName(fade.GetObject());
    fade.GetObject().SetActive(false);

    SceneNode node = b.Root("Sleeping").KeyName();
    auto& sleeping = node.Add<SleepingSystem>();
    b.Ref(sleeping, "timeController", sleeping.timeController, v.clock.Get());
    b.Ref(sleeping, "needSystem", sleeping.needSystem, b.GetWorld().FindFirst<NeedsSystem>());
    b.Ref(sleeping, "sleepButton", sleeping.sleepButton, v.ui.actionButton.Get());
    b.Ref(sleeping, "image", sleeping.image, &fade);
    sleeping.sleepSprite = Icons::Get(Icon::Sleep);
    sleeping.duration = 2;
    sleeping.maxDistanceRay = 3;
}

}  // namespace kh::village
