// Маляр Степан's barn: four weathered wall sections to paint, the bucket of paint, the
// brush on its stand and a ladder leant on the barn. The brush is lent while his quest
// is taken; the quest's components sit on an object of their own that never hides, so a
// dip or a stroke cut short by a hidden bucket cannot leave the brush hidden in the hand.
#include <cmath>
#include <string>
#include <vector>

#include "jobs/TakeTool.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/AimDot.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Icons.h"
#include "quests/Brush.h"
#include "quests/Paint.h"
#include "quests/QuestWithPainting.h"
#include "scenes/ArtKit.h"
#include "scenes/ArtMaterials.h"
#include "scenes/KitMesh.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/OnFootUiLayout.h"
#include "scenes/village/QuestPlacesData.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {
namespace {

using M = ArtMaterials;

// The barn stands on x 108-116, z 297-303; its door (Doors.cpp) is in the south wall at x 112.
constexpr Vec2 kBarnCentre{112, 300};
constexpr Vec3 kBarnSize{8, 3, 6};  // width (x), wall height, depth (z)
constexpr float kBoard = 0.15f;     // wall thickness
constexpr float kRoofRise = 1.6f;
constexpr float kDoorHalfWidth = 0.65f, kDoorHeight = 2.25f;  // the door's frame, outside
constexpr Vec2 kBucketAt{120, 298};
constexpr Vec2 kBrushStandAt{121, 302};
constexpr float kBrushStandHeight = 0.9f;
// The put-back button of every tool, where the material's put-back button is: the hand
// holds one thing, so the two never show together.

constexpr Color kGreyBoards{1, 1, 1}, kDarkWood{0.32f, 0.24f, 0.17f}, kTinGrey{0.52f, 0.54f, 0.56f},
    kBucketTin{0.62f, 0.65f, 0.7f}, kWetPaint{0.72f, 0.16f, 0.12f}, kBristles{0.85f, 0.78f, 0.6f},
    kHandle{0.62f, 0.42f, 0.24f};

struct WallSection {
    const char* name;
    // Boxes in the barn's frame: centre and size.
    std::vector<std::pair<Vec3, Vec3>> boards;
    Vec3 paintSpot;  // a bare stretch of boards, clear of the door, where scripts aim
};

std::vector<WallSection> Sections() {
    const float hx = kBarnSize.x / 2, hz = kBarnSize.z / 2, h = kBarnSize.y;
    const float side = hx - kDoorHalfWidth;  // wall either side of the door
    return {
        {"ColorWall_North", {{{0, h / 2, hz - kBoard / 2}, {kBarnSize.x, h, kBoard}}}, {-2, 1.5f, hz}},
        {"ColorWall_East",
         {{{hx - kBoard / 2, h / 2, 0}, {kBoard, h, kBarnSize.z - 2 * kBoard}}},
         {hx, 1.5f, -1}},
        {"ColorWall_South",
         {{{-hx + side / 2, h / 2, -hz + kBoard / 2}, {side, h, kBoard}},
          {{hx - side / 2, h / 2, -hz + kBoard / 2}, {side, h, kBoard}},
          {{0, (h + kDoorHeight) / 2, -hz + kBoard / 2}, {2 * kDoorHalfWidth, h - kDoorHeight, kBoard}}},
         {-2.3f, 1.5f, -hz}},
        {"ColorWall_West",
         {{{-hx + kBoard / 2, h / 2, 0}, {kBoard, h, kBarnSize.z - 2 * kBoard}}},
         {-hx, 1.5f, 1}},
    };
}

// The part of the barn that is never painted: gables, roof, corner posts, plinth.
KitModel BarnBody() {
    KitMesh k;
    const float hx = kBarnSize.x / 2, hz = kBarnSize.z / 2, h = kBarnSize.y;
    for (float x : {-hx, hx}) {
        k.Triangle(M::Plank(), {x, h, -hz}, {x, h + kRoofRise, 0}, {x, h, hz}, {0.55f, 0.5f, 0.45f});
        k.Triangle(M::Plank(), {x, h, hz}, {x, h + kRoofRise, 0}, {x, h, -hz}, {0.55f, 0.5f, 0.45f});
        for (float z : {-hz, hz}) k.Box(M::Wood(), {x, h / 2, z}, {0.22f, h + 0.05f, 0.22f}, kDarkWood);
    }
    const float slope = std::atan2(kRoofRise, hz) / kDeg2Rad;
    const float run = std::sqrt(kRoofRise * kRoofRise + hz * hz) + 0.5f;
    for (float s : {-1.0f, 1.0f})
        k.Box(M::Tin(), {0, h + kRoofRise / 2 + 0.05f, s * hz / 2}, {kBarnSize.x + 0.6f, 0.06f, run},
              kTinGrey, {s * slope, 0, 0});
    k.Box(M::Wood(), {0, 0.08f, 0}, {kBarnSize.x + 0.1f, 0.16f, kBarnSize.z + 0.1f}, kDarkWood);
    return k.Build("PainterBarn");
}

KitModel BucketModel() {
    KitMesh k;
    k.Cylinder(M::Paint(), {0, 0, 0}, 0.2f, 0.34f, 16, kBucketTin);
    k.Cylinder(M::Paint(), {0, 0.3f, 0}, 0.185f, 0.02f, 16, kWetPaint);
    k.Box(M::Paint(), {0, 0.42f, 0}, {0.38f, 0.015f, 0.015f}, {0.3f, 0.3f, 0.32f}, {0, 0, 0});
    return k.Build("PaintBucket");
}

// The brush points along +z: handle behind, bristles in front.
KitModel BrushModel() {
    KitMesh k;
    k.Cylinder(M::Wood(), {0, 0, -0.22f}, 0.018f, 0.3f, 8, kHandle, {90, 0, 0});
    k.Box(M::Paint(), {0, 0, 0.1f}, {0.1f, 0.035f, 0.04f}, {0.6f, 0.6f, 0.62f});
    k.Box(M::Paint(), {0, 0, 0.16f}, {0.09f, 0.03f, 0.09f}, kBristles);
    return k.Build("PaintBrush");
}

KitModel WetBristles() {
    KitMesh k;
    k.Box(M::Paint(), {0, 0, 0.18f}, {0.095f, 0.034f, 0.06f}, kWetPaint);
    return k.Build("PaintBrushWet");
}

KitModel BrushStandModel() {
    KitMesh k;
    k.Box(M::Wood(), {0, kBrushStandHeight / 2, 0}, {0.12f, kBrushStandHeight, 0.12f}, kDarkWood);
    k.Box(M::Wood(), {0, kBrushStandHeight, 0}, {0.3f, 0.04f, 0.45f}, kDarkWood);
    k.Box(M::Wood(), {0, 0.03f, 0}, {0.4f, 0.06f, 0.4f}, kDarkWood);
    return k.Build("BrushStand");
}

KitModel LadderModel() {
    KitMesh k;
    const float length = 3.0f;
    for (float x : {-0.22f, 0.22f}) k.Box(M::Wood(), {x, length / 2, 0}, {0.06f, length, 0.06f}, kHandle);
    for (float y = 0.3f; y < length; y += 0.3f) k.Box(M::Wood(), {0, y, 0}, {0.44f, 0.04f, 0.05f}, kHandle);
    return k.Build("Ladder");
}

}  // namespace

void BuildPainterBarn(SceneBuilder& b, Village& v) {
    SceneNode root = BuildVillagerBody(b, kStepan);
    AddDialogue(b, v, root, kStepan);
    AddMarker(root, MarkerKind::Exclamation, kStepan.questName, 0);

    World& world = b.GetWorld();
    SceneNode barn = b.Root("PainterBarn").At(OnGround(kBarnCentre));
    ArtKit::Draw(barn.Obj(), BarnBody());
    for (const WallSection& s : Sections()) {
        SceneNode wall = barn.Child(s.name).KeyName().Tag("ColorWall");
        KitMesh k;
        for (const auto& [centre, size] : s.boards) {
            k.Box(M::WallOld(), centre, size, kGreyBoards);
            auto& solid = wall.Add<BoxCollider>();
            solid.center = centre;
            solid.size = size;
        }
        KitModel model = k.Build(s.name);
        wall.Add<MeshRenderer>(model.mesh, M::WallOld());
        wall.Child("PaintSpot").At(s.paintSpot);
    }

    // The bucket and the ladder go together once the barn is painted.
    SceneNode props = b.Root("BarnProps");
    Object& bucket = ArtKit::Place(props, "Bucket", BucketModel(), OnGround(kBucketAt), 0, true);
    b.KeyName(bucket);
    ArtKit::Place(props, "Ladder", LadderModel(), OnGround({116.75f, 300.6f}), 0, false)
        .SetLocalRotation(Quat::Euler(0, 90, 0) * Quat::Euler(-14, 0, 0));
    SceneNode dipPoint = props.Child("BrushDipPoint").At(OnGround(kBucketAt, 0.48f));

    SceneNode stand = b.Root("BrushStand").KeyName();
    stand.At(OnGround(kBrushStandAt)).Turned({0, 90, 0});
    ArtKit::Draw(stand.Obj(), BrushStandModel());
    SceneNode brush = stand.Child("Brush").KeyName().Tag("Brush").At({0, kBrushStandHeight + 0.04f, 0});
    ArtKit::Draw(brush.Obj(), BrushModel());
    auto& grip = brush.Add<BoxCollider>();
    grip.center = {0, 0, -0.02f};
    grip.size = {0.12f, 0.06f, 0.5f};
    SceneNode wet = brush.Child("ColoredBrush").Inactive();
    ArtKit::Draw(wet.Obj(), WetBristles());

    // The copy that bobs in the paint, bristles down.
    Object& dipping = world.CreateTemplate("DippingBrush");
    dipping.SetLocalRotation(Quat::Euler(90, 0, 0));
    ArtKit::Draw(dipping, BrushModel());

    Button& putBack = SharedRemoveToolButton(b, v);
    auto& tool = stand.Add<TakeTool>();
    tool.toolTag = "Brush";
    b.Ref(tool, "toolHoldPosition", tool.toolHoldPosition, v.rig.holdPoint.Get());
    tool.maxDistanceRay = 3;
    b.Ref(tool, "universalButton", tool.universalButton, v.ui.actionButton.Get());
    tool.textTake = "ВЗЯТЬ КИСТЬ";
    tool.spriteTake = Icons::Get(Icon::Take);
    b.Ref(tool, "removeToolButton", tool.removeToolButton, &putBack);
    tool.textRemove = "УБРАТЬ КИСТЬ";
    tool.spriteRemove = Icons::Get(Icon::PutBack);
    tool.positionMaterial = {0.35f, -0.35f, 0.6f};
    tool.rotationMaterial = {0, 0, 0};
    tool.takeSound = SoundBank::ByName(SoundBank::kTakeMaterial);
    tool.putSound = SoundBank::ByName(SoundBank::kPutMaterial);
    auto& sound = stand.Add<AudioSource>();
    sound.spatial = true;
    tool.audioSource = &sound;

    SceneNode quest = b.Root("PaintQuest").KeyName();
    auto& dip = quest.Add<Brush>();
    b.Ref(dip, "universalButton", dip.universalButton, v.ui.actionButton.Get());
    dip.textTake = "ОКУНУТЬ КИСТЬ";
    dip.spriteTake = Icons::Get(Icon::Paint);
    b.Ref(dip, "paint", dip.paint, &bucket);
    b.Ref(dip, "hold", dip.hold, v.rig.holdPoint.Get());
    b.Ref(dip, "brushTransform", dip.brushTransform, &dipPoint.Obj());
    b.Ref(dip, "brushTemplate", dip.brushTemplate, &dipping);
    b.Ref(dip, "coloredBrush", dip.coloredBrush, &wet.Obj());
    b.Ref(dip, "removeToolButton", dip.removeToolButton, &putBack.GetObject());
    auto& paint = quest.Add<Paint>();
    paint.brush = &dip;
    b.Ref(paint, "hold", paint.hold, v.rig.holdPoint.Get());
    b.Ref(paint, "universalButton", paint.universalButton, v.ui.actionButton.Get());
    b.Ref(paint, "coloredBrush", paint.coloredBrush, &wet.Obj());
    b.Ref(paint, "removeToolButton", paint.removeToolButton, &putBack.GetObject());
    paint.text = "ПОКРАСИТЬ";
    paint.sprite = Icons::Get(Icon::Paint);
    paint.paintedMaterial = M::WallPainted();
    auto& painting = quest.Add<QuestWithPainting>();
    painting.tool = &tool;
    painting.paint = &paint;
    painting.questName = kStepan.questName;
    b.Ref(painting, "objects", painting.objects, &props.Obj());
    painting.material = M::WallPainted();
    painting.tagColor = "ColorWall";
}

}  // namespace kh::village
