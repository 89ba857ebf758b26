// The fence between the plot and Anna's yard: six sections nailed from a pile of pieces
// beside it, the gate with flower boxes that appears once it stands, and the checklist
// of what it needs.
#include "construction/ActivateObjects.h"
#include "construction/BuildingManager.h"
#include "construction/ListMaterials.h"
#include "construction/MaterialPicker.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/AimDot.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/VerticalLayout.h"
#include "platform/ui/Icons.h"
#include "platform/ui/UiStyle.h"
#include "quests/FenceQuest.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/ConstructionData.h"
#include "scenes/village/ConstructionSite.h"
#include "scenes/village/NeedsUiLayout.h"
#include "scenes/village/OnFootUiLayout.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {
namespace {

// Builds the fence sections, the pile of pieces, the gate and the materials checklist, and wires
// them around one BuildingManager. The MaterialPicker handles the pieces and the manager the
// sections; both get the same hold point, and the picker also refers to the manager. The gate's
// ActivateObjects, the checklist and FenceQuest refer to that manager too, so it is made before
// them. v.ui.canvas and the rig's handles must be set beforehand.
constexpr float kFenceX = 332, kFenceFromZ = 176, kSectionLength = 4;
// Six sections of 4 run from z 176 to 200. The gate stands at 204, and its flower boxes reach back
// to 201.75, so it clears the last section. The same count sets the number of pieces in the pile,
// so sections and pieces stay equal.
constexpr int kSections = 6;
constexpr Vec3 kPile{336, 0, 188};
constexpr Vec3 kGate{332, 0, 204};
constexpr Vec3 kSectionSize{0.1f, 1.1f, kSectionLength};
constexpr Vec3 kPieceSize{0.08f, 0.5f, 0.7f};  // a folded section, small enough to carry in view
// Under the need bars and the row of the settings and map buttons, in the same column.
constexpr UiPlace kListButtonPlace{{0, 1}, {needs::kBarsPlace.position.x + 200, needs::kBarsPlace.position.y - needs::kBarsPlace.size.y - 192}, {400, 80}};
const Color kFenceWood = Rgb(170, 130, 84);

// The button is left inactive, so it stays hidden until something activates it.
Button& RoundButton(const SceneNode& canvas, const char* name, const UiPlace& place, const char* caption, Icon icon) {
    SceneNode node = canvas.Child(name).KeyName();
    Button& button = BuildCaptionedRoundButton(node, place, "", Icons::Get(icon));
    button.SetCaption(caption);
    node.Inactive();
    return button;
}

// Pickets on two rails, one section's length.
std::shared_ptr<const Mesh> SectionMesh(Vec3 size) {
    MeshBuilder m;
    // One picket per 0.25 of length, rounded down: a full section of 4 gets 16, with centres from
    // -1.875 to 1.875, while a carried piece of 0.7 gets 2.
    const int pickets = int(size.z / 0.25f);
    for (int i = 0; i < pickets; ++i) {
        float z = -size.z / 2 + 0.125f + 0.25f * float(i);
        // Raised by half its height so the mesh's origin lies at the foot; a section can then be
        // placed straight at ground height.
        m.Add(*Primitives::Box({0.04f, size.y, 0.16f}), Mat4::TRS({0, size.y / 2, z}, {}, {1, 1, 1}), kFenceWood);
    }
    // The rail heights are fractions of the picket height, so the small piece keeps the
    // proportions: 0.33 and 0.935 on a section 1.1 high, 0.15 and 0.425 on a piece 0.5 high.
    for (float y : {0.3f, 0.85f})
        m.Add(*Primitives::Box({0.05f, 0.08f, size.z}), Mat4::TRS({-0.04f, y * size.y, 0}, {}, {1, 1, 1}), kFenceWood);
    return m.Build("FenceSection");
}

// Returns the gate still inactive; BuildFence hands it to ActivateObjects together with the
// manager.
Object& Gate(const SceneNode& root) {
    SceneNode gate = root.Child("FenceGate").At({kGate.x, GroundHeight(kGate.x, kGate.z), kGate.z}).Inactive();
    MeshBuilder m;
    for (float z : {-1.2f, 1.2f})
        m.Add(*Primitives::Box({0.15f, 1.5f, 0.15f}), Mat4::TRS({0, 0.75f, z}, {}, {1, 1, 1}), kFenceWood);
    m.Add(*Primitives::Box({0.08f, 1.1f, 2.2f}), Mat4::TRS({0, 0.6f, 0}, {}, {1, 1, 1}), kFenceWood);
    for (float z : {-1.8f, 1.8f}) {
        m.Add(*Primitives::Box({0.5f, 0.35f, 0.9f}), Mat4::TRS({0.4f, 0.18f, z}, {}, {1, 1, 1}), Rgb(120, 80, 50));
        // The middle offset is the literal 0, so the exact comparison below holds: one red flower
        // between two yellow ones on each box.
        for (float dz : {-0.25f, 0.0f, 0.25f})
            m.Add(*Primitives::Sphere(0.14f), Mat4::TRS({0.4f, 0.45f, z + dz}, {}, {1, 1, 1}),
                  dz == 0 ? Rgb(230, 70, 90) : Rgb(250, 210, 60));
    }
    gate.Add<MeshRenderer>(m.Build("FenceGate"), SceneArt::Paint("FenceGate", Color::White()));
    // Runs from z -1.3 to 1.3 and so takes in both posts, whose outer faces are at 1.275. The
    // flower boxes begin at 1.35 and lie outside it.
    gate.Add<BoxCollider>().size = {0.3f, 1.5f, 2.6f};
    gate->GetComponent<BoxCollider>()->center = {0, 0.75f, 0};
    return gate.Obj();
}

// Carries the raw pointers from BuildChecklistUi to BuildFence during the build. Anything kept for
// later, such as the click listener, takes a Handle instead.
struct Checklist {
    Object* button;
    Object* panel;
    Object* lines;
    Object* lineTemplate;
};

Checklist BuildChecklistUi(SceneBuilder& b, Village& v) {
    Object& canvas = v.ui.canvas->GetObject();
    Button& open = UiBuilder::CreateButton(canvas, "MaterialsListButton", "Список материалов", Rgb(240, 235, 225),
                                           UiStyle::RoundedPanel());
    b.KeyName(open.GetObject());
    auto& openRect = *open.GetObject().GetComponent<RectTransform>();
    openRect.Place(kListButtonPlace.anchor, kListButtonPlace.position, kListButtonPlace.size);
    openRect.insideSafeArea = true;
    Image& panel = UiBuilder::CreateImage(canvas, "MaterialsListPanel", Rgb(248, 244, 232), UiStyle::RoundedPanel());
    panel.type = Image::Type::Sliced;
    b.KeyName(panel.GetObject());
    panel.GetObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {1100, 520});
    Text& title = UiBuilder::CreateText(panel.GetObject(), "MaterialsListTitle", "Список материалов", 40);
    title.bold = true;
    title.GetObject().GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -50}, {900, 60});
    RectTransform& lines = UiBuilder::CreateElement(panel.GetObject(), "MaterialsListLines");
    // The uneven insets leave room for the title above the lines and the closing button below
    // them.
    lines.Stretch(50, 130, 50, 100);
    lines.GetObject().AddComponent<VerticalLayout>();
    Button& close = UiBuilder::CreateButton(panel.GetObject(), "MaterialsListClose", "Закрыть", Rgb(237, 158, 51),
                                            UiStyle::RoundedPanel());
    close.GetObject().GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 65}, {300, 90});
    // The listener outlives this function, so it captures a Handle and tests it before use.
    Handle<Object> panelHandle = &panel.GetObject();
    close.onClick.AddPersistentListener([panelHandle] {
        if (panelHandle) panelHandle->SetActive(false);
    });
    panel.GetObject().SetActive(false);

    // A template row, not a child of the panel; ListMaterials receives it as itemTemplate and the
    // lines element as panelParent. Its width of 1000 is the panel's 1100 less the 50 inset on
    // either side.
    Object& line = b.GetWorld().CreateTemplate("ChecklistLine");
    line.AddComponent<RectTransform>().sizeDelta = {1000, 60};
    UiBuilder::CreateText(line, "Text", "", 32, TextAlignment::MiddleLeft);
    return {&open.GetObject(), &panel.GetObject(), &lines.GetObject(), &line};
}

}  // namespace

void BuildFence(SceneBuilder& b, Village& v) {
    SceneNode canvas = b.Node(v.ui.canvas->GetObject());
    SceneNode fence = b.Root("Fence").KeyName();
    auto ghost = SceneArt::Glaze("Surf_GhostFence", {0.5f, 0.9f, 0.6f, 0.45f});
    auto wood = SceneArt::Paint("Surf_FenceWood", Color::White());
    std::vector<Object*> sections;
    for (int i = 0; i < kSections; ++i) {
        // The half step puts the origin in the middle of a section: the first is centred at 178
        // and the last at 198, so neighbours meet without a gap.
        float z = kFenceFromZ + kSectionLength * (float(i) + 0.5f);
        // Ground height is sampled at each section's own centre, so the fence steps with the
        // terrain.
        SceneNode s = fence.Child("Section" + std::to_string(i)).Tag("FenceBoard").At({kFenceX, GroundHeight(kFenceX, z), z});
        s.Add<MeshRenderer>(SectionMesh(kSectionSize), wood);
        auto& solid = s.Add<BoxCollider>();
        solid.size = kSectionSize;
        solid.center = {0, kSectionSize.y / 2, 0};
        // Sections start hidden, though their meshes and colliders are complete; the manager gets
        // them as its constructionElements, in order along z.
        s.Inactive();
        sections.push_back(&s.Obj());
    }
    auto& manager = fence.Add<BuildingManager>();
    b.Ref(manager, "materialHold", manager.materialHold, v.rig.holdPoint.Get());
    b.Ref(manager, "constructionElements", manager.constructionElements, sections);
    b.Ref(manager, "putMaterialButton", manager.putMaterialButton,
          &RoundButton(canvas, "FencePutButton", kActionPlace, "ПРИБИТЬ", Icon::Install));
    manager.transparentMaterial = ghost;
    manager.maxDistanceRay = 5;
    manager.saveKey = "Fence_Build";
    manager.useSound = SoundBank::ByName(SoundBank::kHammering);
    manager.audioSource = &fence.Add<AudioSource>();

    SceneNode pile = b.Root("FencePile").KeyName().Tag("FencePile").At({kPile.x, GroundHeight(kPile.x, kPile.z), kPile.z});
    auto& pileBox = pile.Add<BoxCollider>();
    // The box is as high as the full stack, 6 × 0.12 = 0.72, and rests on the ground because its
    // centre is at half that.
    pileBox.size = {1.3f, float(kSections) * 0.12f, 1.3f};
    pileBox.center = {0, pileBox.size.y / 2, 0};
    std::vector<Object*> pieces;
    for (int i = 0; i < kSections; ++i) {
        // Lying flat, the last one to be taken at the bottom.
        SceneNode piece = pile.Child("Piece" + std::to_string(i)).Tag("FenceBoard");
        // Piece 0 lies at 0.66 and piece 5 at 0.06, the middles of layers 0.12 thick. The quarter
        // turn about z lays the picket height sideways, which leaves the thin side upward.
        piece.At({0, 0.12f * float(kSections - i) - 0.06f, 0}).Turned({0, 0, 90});
        piece.Add<MeshRenderer>(SectionMesh(kPieceSize), wood);
        pieces.push_back(&piece.Obj());
    }
    // The picker has a root of its own at the pile's place, so switching the pile off does not
    // switch the picker off with it.
    SceneNode pickerNode = b.Root("FencePicker").KeyName().At(pile->Position());
    auto& picker = pickerNode.Add<MaterialPicker>();
    // Must stay equal to the tag given to the pile's root above.
    picker.parentTag = "FencePile";
    b.Ref(picker, "buildingMaterials", picker.buildingMaterials, pieces);
    b.Ref(picker, "materialHoldPosition", picker.materialHoldPosition, v.rig.holdPoint.Get());
    b.Ref(picker, "playerTransform", picker.playerTransform, v.rig.body.Get());
    b.Ref(picker, "buildingManager", picker.buildingManager, &manager);
    // Shares kActionPlace with the manager's put button, so the two would cover each other if both
    // were active.
    b.Ref(picker, "takeMaterialButton", picker.takeMaterialButton,
          &RoundButton(canvas, "PileTakeButton", kActionPlace, "ВЗЯТЬ СЕКЦИЮ", Icon::Take));
    b.Ref(picker, "removeMaterialButton", picker.removeMaterialButton,
          &RoundButton(canvas, "PileReturnButton", kToolButtonPlace, "ВЕРНУТЬ СЕКЦИЮ", Icon::PutBack));
    picker.instanceSaveKey = "Fence_Pile";
    picker.maxDistanceRay = 4;
    picker.maxDistance = 25;
    picker.takeSound = SoundBank::ByName(SoundBank::kTakeMaterial);
    picker.removeSound = SoundBank::ByName(SoundBank::kPutMaterial);
    picker.audioSource = &pickerNode.Add<AudioSource>();
    // The fence's own buttons are action buttons too: the aim dot lights for them.
    if (AimDot* aim = v.ui.aimDot.Get()) {
        // Without an aim dot this is skipped, and the fence is wired all the same.
        aim->offers.emplace_back(manager.putMaterialButton);
        aim->offers.emplace_back(picker.takeMaterialButton);
    }

    // Анна hands the sections out: her quest shows the pile and is complete once the fence stands.
    if (FenceQuest* quest = b.GetWorld().FindFirst<FenceQuest>()) {
        // The link is made just when a FenceQuest is already in the world, so the quest has to be
        // created before BuildFence runs.
        b.Ref(*quest, "fenceMaterials", quest->fenceMaterials, &pile.Obj());
        b.Ref(*quest, "buildingManager", quest->buildingManager, &manager);
    }

    auto& gate = fence.Add<ActivateObjects>();
    b.Ref(gate, "buildingManager", gate.buildingManager, &manager);
    b.Ref(gate, "_object", gate._object, &Gate(fence));

    Checklist ui = BuildChecklistUi(b, v);
    SceneNode listNode = b.Root("MaterialsChecklist").KeyName();
    auto& list = listNode.Add<ListMaterials>();
    // The entry pairs the pile with its name, a hint on who gives the sections out, and the picker
    // that serves it.
    list.materialList.push_back({&pile.Obj(), "Секции забора", "их выдаст соседка Анна (задание «Забор»)", &picker});
    b.Ref(list, "button", list.button, ui.button);
    b.Ref(list, "panel", list.panel, ui.panel);
    b.Ref(list, "itemTemplate", list.itemTemplate, ui.lineTemplate);
    b.Ref(list, "panelParent", list.panelParent, ui.lines);
    b.Ref(list, "buildingManager", list.buildingManager, &manager);
    Handle<ListMaterials> listHandle = &list;
    Handle<Object> panelHandle = ui.panel;
    // The panel is shown first and the list refreshed after it. Each handle is tested separately,
    // since either object may be gone by the time of a click.
    ui.button->GetComponent<Button>()->onClick.AddPersistentListener([listHandle, panelHandle] {
        if (panelHandle) panelHandle->SetActive(true);
        if (listHandle) listHandle->UpdateInfo();
    });
}

}  // namespace kh::village
