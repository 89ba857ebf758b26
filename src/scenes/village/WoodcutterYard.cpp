// Иван the woodcutter: his house off the woodcutter's lane, his job at the door, and the
// chopping place behind it: the woodpile to take logs from, the stump to split them on,
// the axe on its block and the box by the house for the split pieces.
#include <string>

#include "jobs/Axe.h"
#include "jobs/TakePutObjects.h"
#include "jobs/TakeTool.h"
#include "jobs/WorkChopTrigger.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/AimDot.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Icons.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiStyle.h"
#include "quests/CollectObjects.h"
#include "scenes/ArtKit.h"
#include "scenes/ArtMaterials.h"
#include "scenes/KitMesh.h"
#include "scenes/NatureKit.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/JobsData.h"
#include "scenes/village/VillageScene.h"
#include "scenes/village/VillagerKit.h"

namespace kh::village {
namespace {

using M = ArtMaterials;

constexpr VillagerProfile kIvan{"Ivan", kIvanDoor, 90, "", "", 0, 0, 0, Color{0.55f, 0.22f, 0.18f}};
constexpr Color kBark{0.45f, 0.32f, 0.22f}, kCutWood{0.86f, 0.72f, 0.5f}, kHandleWood{0.62f, 0.45f, 0.28f},
    kSteel{0.62f, 0.64f, 0.68f}, kEdge{0.85f, 0.87f, 0.9f}, kArrowYellow{1, 0.84f, 0.1f};
constexpr float kStumpTop = 0.52f;
struct FenceRun {
    const char* name;
    Vec2 from, to;
};
// South of the sawmill lane (z 157.5 to 162.5), which passes between the house and the yard.
constexpr FenceRun kYardFences[] = {
    {"YardFenceWest", {176, 156.8f}, {176, 146}},
    {"YardFenceSouth", {176, 146}, {202, 146}},
    {"YardFenceEast", {202, 146}, {202, 156.8f}},
};

// A log lying along z, its centre a little over its origin so that it rests on the stump.
const KitModel& LogModel() {
    static const KitModel model = [] {
        KitMesh k;
        k.Cylinder(M::Wood(), {0, 0.07f, -kLogLength / 2}, kLogRadius, kLogLength, 8, kBark, {90, 0, 0});
        for (float s : {-1.0f, 1.0f})
            k.Cylinder(M::Wood(), {0, 0.07f, s * (kLogLength / 2 + 0.003f)}, kLogRadius * 0.9f, 0.004f, 8,
                       kCutWood, {90, 0, 0});
        return k.Build("FirewoodLog");
    }();
    return model;
}

// One half of a split log: the piece on the +x side of the cut, its fresh face at x = 0.
const KitModel& HalfModel() {
    static const KitModel model = [] {
        KitMesh k;
        const float length = kLogLength / 2 - 0.02f;
        k.Cylinder(M::Wood(), {0.02f + length, 0, 0}, kLogRadius, length, 8, kBark, {0, 0, 90});
        for (float x : {0.02f, 0.024f + length})
            k.Cylinder(M::Wood(), {x, 0, 0}, kLogRadius * 0.92f, 0.004f, 8, kCutWood, {0, 0, 90});
        return k.Build("FirewoodHalf");
    }();
    return model;
}

// The axe from its grip up: the handle along +y, the head at the top, its edge leading
// the strike (towards -z).
const KitModel& AxeModel() {
    static const KitModel model = [] {
        KitMesh k;
        k.Cylinder(M::Wood(), {0, -0.08f, 0}, 0.022f, 0.86f, 8, kHandleWood);
        k.Box(M::Paint(), {0, 0.72f, -0.05f}, {0.035f, 0.1f, 0.14f}, kSteel);
        k.Box(M::Paint(), {0, 0.72f, -0.13f}, {0.02f, 0.16f, 0.04f}, kEdge);
        k.Box(M::Paint(), {0, 0.72f, 0.04f}, {0.045f, 0.08f, 0.05f}, kSteel);
        return k.Build("WoodcutterAxe");
    }();
    return model;
}

Object& Arrow(const SceneNode& parent, const char* name, float height) {
    SceneNode arrow = parent.Child(name).At({0, height, 0}).Turned({180, 0, 0}).Inactive();
    arrow.Add<MeshRenderer>(Primitives::Cone(0.18f, 0.4f, 12), SceneArt::Glaze("Arrow", kArrowYellow));
    return arrow.Obj();
}

Button& HudButton(const SceneNode& canvas, const char* name, const UiPlace& place, const char* role,
                  Icon icon, const char* caption) {
    SceneNode node = canvas.Child(name).KeyName();
    Button& button = BuildCaptionedRoundButton(node, place, role, Icons::Get(icon));
    button.SetCaption(caption);
    node.Inactive();
    return button;
}

Object& Template(SceneBuilder& b, const char* name, const char* tag, const KitModel& model) {
    Object& t = b.GetWorld().CreateTemplate(name);
    t.SetTag(tag);
    ArtKit::Draw(t, model);
    return t;
}

Object& HalfTemplate(SceneBuilder& b, const char* name) {
    Object& half = Template(b, name, "FirewoodPiece", HalfModel());
    auto& box = half.AddComponent<BoxCollider>();
    box.size = {kLogLength / 2 - 0.02f, 2 * kLogRadius, 2 * kLogRadius};
    box.center = {0.02f + box.size.x / 2, 0, 0};
    half.AddComponent<Rigidbody>().mass = 2.5f;
    return half;
}

struct Yard {
    Object* woodpile;
    Object* stump;
    Object* spawn;
    Object* box;
    Object* fromArrow;
    Object* whereArrow;
    Object* boxArrow;
};

Yard BuildYardProps(SceneBuilder& b) {
    SceneNode root = b.Root("WoodcutterYard").KeyName();
    ArtKit::PlaceHouse(root, "IvanHouse", OnGround(kIvanHouse, -0.05f), 90, ArtKit::HouseLooks()[1]);
    Yard y{};
    y.woodpile = &ArtKit::Place(root, "Woodpile", ArtKit::Woodpile(), OnGround(kWoodpile), 90);
    y.woodpile->SetTag("Firewood");
    b.KeyName(*y.woodpile);
    // The arrows stand beside what they point at, so that they never change its drawn size.
    y.fromArrow = &Arrow(root.Child("WoodpileMarks").At(OnGround(kWoodpile)), "WoodpileArrow", 2.2f);

    y.stump = &ArtKit::Place(root, "Stump", ArtKit::Stump(), OnGround(kStump), 0);
    y.stump->SetTag("Stump");
    b.KeyName(*y.stump);
    // Chips round the stump, and the arrow over it: outside the stump, which holds only the log.
    ArtKit::Place(
        root, "StumpChips",
        [] {
            KitMesh k;
            k.Cylinder(M::Earth(), {0, 0, 0}, 1.1f, 0.015f, 14, Color{0.66f, 0.52f, 0.36f});
            return k.Build("WoodChips");
        }(),
        OnGround(kStump), 0, false);
    SceneNode above = root.Child("StumpMarks").At(OnGround(kStump));
    y.whereArrow = &Arrow(above, "StumpArrow", 1.9f);
    y.spawn = &above.Child("StumpSpawn")
                   .KeyName()
                   .At({0, kStumpTop + kSpawnAboveStump, 0})
                   .Turned({0, 90, 0})
                   .Obj();

    y.box = &ArtKit::Place(root, "FirewoodBox", ArtKit::Crate(), OnGround(kFirewoodBox), 90);
    y.box->SetTag("FirewoodBox");
    b.KeyName(*y.box);
    y.boxArrow = &Arrow(root.Child("BoxMarks").At(OnGround(kFirewoodBox)), "BoxArrow", 1.5f);

    // A wattle fence round the chopping place, open towards the lane and the house, a shed
    // in its far corner and the yard's odds and ends clear of the ways between the places.
    for (const auto& [name, from, to] : kYardFences)
        ArtKit::PlaceFence(root, name, FenceKind::Wattle, OnGround(from), OnGround(to));
    ArtKit::Place(root, "YardShed", ArtKit::Shed(), OnGround({198.5f, 148.6f}), 0);
    ArtKit::Place(root, "YardBench", ArtKit::Bench(), OnGround({183.5f, 168.2f}), 180);
    ArtKit::Place(root, "YardBarrel", ArtKit::Barrel(), OnGround({181, 165.5f}), 0);
    ArtKit::Place(root, "YardCrate", ArtKit::Crate(), OnGround({178.5f, 148.5f}), 20);
    ArtKit::Place(root, "YardCrate2", ArtKit::Crate(), OnGround({179.2f, 149.6f}), -10);
    for (Vec2 at : {Vec2{177.5f, 164.5f}, Vec2{200.5f, 164}, Vec2{191, 146.8f}})
        ArtKit::Place(root, "YardBush", NatureKit::Bush(), OnGround(at), 0, false);
    return y;
}

struct AxeParts {
    Object* tool;
    Axe* axe;
};

// The axe lies across its block; in the hand its model hangs off the hold point so that
// the strike comes down in front of the player.
AxeParts BuildAxe(SceneBuilder& b, const Yard& yard, Object& holdPoint, Button& chop, Object& putBack) {
    SceneNode root = b.Root("AxeStand").KeyName();
    ArtKit::Place(root, "AxeBlock", ArtKit::Stump(), OnGround(kAxeStand), 30);
    // The handle lies level on the block, across it.
    const Quat held =
        Quat::Euler(0, kAxeGripYaw, 0) * Quat::Euler(Axe::kRestPose);  // the model in the axe's frame
    const Vec3 handle = held * Vec3{0, 1, 0};
    const Quat lying =
        Quat::LookRotation(Quat::Euler(0, 120, 0) * Vec3{0, 0, 1}) * Quat::LookRotation(handle).Inverse();
    const Vec3 middle = OnGround(kAxeStand, kStumpTop + 0.03f) - lying * (handle * 0.35f);
    SceneNode tool = root.Child("WoodcutterAxe").Tag("Axe").KeyName();
    tool.Obj().SetPositionAndRotation(middle - lying * kAxeGripOffset, lying);
    auto& solid = tool.Add<BoxCollider>();
    solid.center = kAxeGripOffset + handle * 0.38f;
    solid.size = {0.36f, 0.42f, 0.72f};

    SceneNode grip = tool.Child("AxeGrip").At(kAxeGripOffset).Turned({0, kAxeGripYaw, 0});
    SceneNode model = grip.Child("AxeModel").Turned(Axe::kRestPose);
    ArtKit::Draw(model.Obj(), AxeModel());
    SceneNode blade = model.Child("AxeBlade").At({0, 0.72f, -0.08f});
    auto& trigger = blade.Add<BoxCollider>();
    trigger.size = {0.12f, 0.16f, 0.16f};
    trigger.SetTrigger(true);

    auto& axe = blade.Add<Axe>();
    b.Ref(axe, "firewoodDestructOne", axe.firewoodDestructOne, &HalfTemplate(b, "FirewoodHalfOne"));
    b.Ref(axe, "firewoodDestructTwo", axe.firewoodDestructTwo, &HalfTemplate(b, "FirewoodHalfTwo"));
    b.Ref(axe, "stump", axe.stump, yard.stump);
    b.Ref(axe, "spawn", axe.spawn, yard.spawn);
    b.Ref(axe, "actionButton", axe.actionButton, &chop);
    b.Ref(axe, "hold", axe.hold, &holdPoint);
    b.Ref(axe, "axe", axe.axe, &model.Obj());
    b.Ref(axe, "buttonOff", axe.buttonOff, &putBack);
    axe.hitSound = SoundBank::ByName(SoundBank::kAxeHit);
    axe.audioSource = &blade.Add<AudioSource>();
    return {&tool.Obj(), &axe};
}

// The stump holds nothing but the log laid on it, and the halves must never count as
// logs: either fault would split or refuse logs at random.
void CheckYard(const Yard& yard, const Axe& axe) {
    if (yard.stump->ChildCount() != 0) Log::Error("Woodcutter's yard: the stump has children of its own");
    for (const Handle<Object>& half : {axe.firewoodDestructOne, axe.firewoodDestructTwo})
        if (half && half->CompareTag("Firewood")) Log::Error("Woodcutter's yard: a half is tagged as a log");
}

}  // namespace

Button& SharedRemoveToolButton(SceneBuilder& b, Village& v) {
    if (!v.removeToolButton) {
        SceneNode canvas = b.Node(v.ui.canvas->GetObject());
        v.removeToolButton = &HudButton(canvas, "RemoveToolButton", kToolButtonPlace, "", Icon::PutBack, "");
        if (AimDot* aim = v.ui.aimDot.Get()) aim->offers.emplace_back(v.removeToolButton);
    }
    return *v.removeToolButton;
}

void BuildWoodcutterYard(SceneBuilder& b, Village& v) {
    SceneNode canvas = b.Node(v.ui.canvas->GetObject());
    Object& hold = *v.rig.holdPoint;
    Yard yard = BuildYardProps(b);
    Button& putBack = SharedRemoveToolButton(b, v);
    Button& chop = HudButton(canvas, "ChopButton", kActionPlace, "action", Icon::Chop, "РУБИТЬ");
    if (AimDot* aim = v.ui.aimDot.Get()) aim->offers.emplace_back(&chop);
    AxeParts axe = BuildAxe(b, yard, hold, chop, putBack.GetObject());

    SceneNode jobs = b.Root("WoodcutterJob").KeyName();
    auto& taker = jobs.Add<TakeTool>();
    taker.toolTag = "Axe";
    b.Ref(taker, "toolHoldPosition", taker.toolHoldPosition, &hold);
    taker.maxDistanceRay = kToolReach;
    b.Ref(taker, "universalButton", taker.universalButton, v.ui.actionButton.Get());
    taker.textTake = "ВЗЯТЬ ТОПОР";
    taker.spriteTake = Icons::Get(Icon::Take);
    b.Ref(taker, "removeToolButton", taker.removeToolButton, &putBack);
    taker.textRemove = "УБРАТЬ ТОПОР";
    taker.spriteRemove = Icons::Get(Icon::PutBack);
    taker.positionMaterial = kAxeInHand;
    taker.rotationMaterial = {0, 0, 0};
    taker.takeSound = SoundBank::ByName(SoundBank::kTakeMaterial);
    taker.putSound = SoundBank::ByName(SoundBank::kWoodKnock);
    taker.audioSource = &jobs.Add<AudioSource>();

    Object& logTemplate = Template(b, "FirewoodLog", "Firewood", LogModel());
    auto& logCollider = logTemplate.AddComponent<BoxCollider>();
    logCollider.size = {2 * kLogRadius, 2 * kLogRadius, kLogLength};
    logCollider.center = {0, 0.07f, 0};
    auto& logs = jobs.Add<TakePutObjects>();
    logs.takeTag = "Firewood";
    logs.boxTag = "Stump";
    b.Ref(logs, "universalButton", logs.universalButton, v.ui.actionButton.Get());
    logs.textColect = "ВЗЯТЬ ПОЛЕНО";
    logs.textPut = "ПОЛОЖИТЬ НА ПЕНЬ";
    logs.spriteColect = Icons::Get(Icon::Take);
    logs.spritePut = Icons::Get(Icon::LayDown);
    logs.positionObject = kLogInHand;
    logs.rotationObject = kLogInHandTurn;
    logs.positionPut = kLogOnStump;
    logs.rotationPut = {0, 0, 0};
    b.Ref(logs, "objectHoldPosition", logs.objectHoldPosition, &hold);
    b.Ref(logs, "objectPut", logs.objectPut, yard.stump);
    logs.maxDistanceRay = kToolReach;
    b.Ref(logs, "takeObjectTemplate", logs.takeObjectTemplate, &logTemplate);
    b.Ref(logs, "whereArrow", logs.whereArrow, yard.whereArrow);
    b.Ref(logs, "fromArrow", logs.fromArrow, yard.fromArrow);
    logs.takeSound = SoundBank::ByName(SoundBank::kTakeMaterial);
    logs.putSound = SoundBank::ByName(SoundBank::kWoodKnock);
    logs.audioSource = taker.audioSource;

    // The pieces' count at the top of the screen; the job hides it when it pays.
    SceneNode progressNode = canvas.Child("ChopProgress").KeyName();
    auto& progressRect = progressNode.Add<RectTransform>();
    progressRect.Place(kChopProgressPlace.anchor, kChopProgressPlace.position, kChopProgressPlace.size);
    progressRect.insideSafeArea = true;
    auto& progressText = progressNode.Add<Text>();
    progressText.fontSize = kMoneyFontSize;
    progressText.bold = true;
    progressText.wrap = false;
    UiStyle::OutlineOverWorld(progressText);
    progressNode.Inactive();
    auto& pieces = jobs.Add<CollectObjects>();
    pieces.objectTag = "FirewoodPiece";
    pieces.boxTag = "FirewoodBox";
    b.Ref(pieces, "universalButton", pieces.universalButton, v.ui.actionButton.Get());
    pieces.textColect = "ВЗЯТЬ";
    pieces.spriteColect = Icons::Get(Icon::Take);
    pieces.textPut = "В ЯЩИК";
    pieces.spritePut = Icons::Get(Icon::LayDown);
    pieces.positionMaterial = kLogInHand;
    pieces.rotationMaterial = {0, 0, 0};
    b.Ref(pieces, "objectHoldPosition", pieces.objectHoldPosition, &hold);
    pieces.maxDistanceRay = kToolReach;
    pieces.limited = false;
    b.Ref(pieces, "progressText", pieces.progressText, &progressText);
    b.Ref(pieces, "arrow", pieces.arrow, yard.boxArrow);
    pieces.takeSound = SoundBank::ByName(SoundBank::kTakeMaterial);
    pieces.putSound = SoundBank::ByName(SoundBank::kWoodKnock);
    pieces.audioSource = taker.audioSource;

    SceneNode ivan = BuildVillagerBody(b, kIvan);
    auto& giver = ivan.Add<WorkChopTrigger>();
    b.Ref(giver, "takeTool", giver.takeTool, &taker);
    b.Ref(giver, "takePutObjects", giver.takePutObjects, &logs);
    b.Ref(giver, "collectObjects", giver.collectObjects, &pieces);
    b.Ref(giver, "hold", giver.hold, &hold);
    Button& jobButton = BuildJobButton(canvas.Child("ChopJobButton").KeyName(), Icons::Get(Icon::Chop));
    b.Ref(giver, "workButton", giver.workButton, &jobButton);
    giver.spriteButton = Icons::Get(Icon::Chop);
    b.Ref(giver, "offObject", giver.offObject, &progressNode.Obj());
    CheckYard(yard, *axe.axe);
}

}  // namespace kh::village
