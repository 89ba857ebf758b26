// Sleeping: the free bed in the construction trailer, the paid bed in the guest house,
// and the fade to black over everything but the advert.
#include "needs/NeedsSystem.h"
#include "needs/SleepingSystem.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/VillageScene.h"
#include "world_time/TimeController.h"

namespace kh::village {
namespace {

// Over the HUD, the panels and the loading cover; the advert (30000) stays above it.
constexpr int kFadeCanvasOrder = 1000;
constexpr Vec3 kBedSize{1, 0.5f, 2};

void BuildBed(SceneBuilder& b, const char* name, const char* tag, Vec2 at) {
    SceneNode bed = b.Root(name).KeyName().Tag(tag).At({at.x, GroundHeight(at.x, at.y) + kBedSize.y / 2, at.y});
    bed.Add<MeshRenderer>(Primitives::Box(kBedSize), SceneArt::Paint("Bed", Color{0.55f, 0.35f, 0.25f, 1}));
    bed.Add<BoxCollider>().size = kBedSize;
}

}  // namespace

void BuildSleeping(SceneBuilder& b, Village& v) {
    BuildBed(b, "Bed", "Bed", {325, 205});
    BuildBed(b, "PayBed", "PayBed", {205, 268});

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
