// Furnishing the house: the placed-furniture root, the put and the two hold-to-rotate
// buttons, the see-through tints, the furniture kinds of the catalogue, the wheelbarrow,
// and the double tap that hides the on-foot interface.
#include <array>
#include <string>
#include <vector>

#include "furnishing/DoubleClickCanvas.h"
#include "furnishing/Dragging.h"
#include "furnishing/FurnitureItem.h"
#include "furnishing/FurnitureSystem.h"
#include "inventory/Item.h"
#include "inventory/TestSave.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "player/MyObjectTag.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/ItemsCatalogue.h"
#include "scenes/village/OnFootUiLayout.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {
namespace {

// Prepares furniture placing and the dragging of the wheelbarrow. FurnitureKinds matches rows of
// kFurnitureKinds to catalogue items by name and equips those item templates with a FurnitureItem;
// the resulting handles go to FurnitureSystem with the buttons, tints and parent root. Dragging
// sits on the same object and shares the hold point, and the wheelbarrow is tied to it by tag
// alone. BuildFurnishing relies on the rig, the on-foot interface and the backpack having filled
// their handles.
struct FurnitureKind {
    const char* itemName;  // the catalogue item that is this piece
    const char* furnitureName;
    // Names what the piece may stand on, in the same words as sceneTag: a lamp lists Table, and
    // the table's row carries Table as its sceneTag.
    std::vector<std::string> surfaces;
    const char* furnitureTag;
    const char* sceneTag;  // what other pieces may stand on ("" for none)
    bool interactive, resolveCollision, onRigidBody;
};
// The array size has to follow the rows: one row too many does not compile, and one too few leaves
// an entry with null names for FurnitureKinds to compare against.
const std::array<FurnitureKind, 7> kFurnitureKinds{{
    {"Кровать", "Bed", {"Floor"}, "Bed", "", true, false, false},
    {"Лампа", "Lamp", {"Floor", "Table"}, "Lamp", "", true, false, false},
    {"Стол", "Table", {"Floor"}, "Table", "Table", false, false, false},
    {"Стул", "Chair", {"Floor"}, "Chair", "", false, false, true},
    {"Шкаф", "Wardrobe", {"Floor"}, "Wardrobe", "", false, false, false},
    {"Диван", "Sofa", {"Floor"}, "Sofa", "", false, false, false},
    // A chair aimed at the rug stands on it.
    {"Ковёр", "Rug", {"Floor"}, "Rug", "Floor", false, true, false},
}};

constexpr UiPlace kPutPlace{{1, 0}, {-680, 270}, {190, 190}};
constexpr UiPlace kRotateLeftPlace{{1, 0}, {-680, 500}, {150, 150}};
constexpr UiPlace kRotateRightPlace{{1, 0}, {-430, 500}, {150, 150}};
// Beside the starter planks, which lie at (300, 200).
constexpr Vec2 kWheelbarrowAt{302.5f, 199.5f};

// A lamp's light is its first child; lamps are sold switched off.
void AddLampLight(World& world, Object& lamp) {
    Object& glow = world.CreateObject("LampLight", &lamp);
    glow.SetLocalPosition({0, 0.45f, 0});  // under the shade
    // The index is set explicitly because the lamp may already have children, and the light has to
    // come before them.
    glow.SetSiblingIndex(0);
    auto& light = glow.AddComponent<Light>();
    light.type = LightType::Point;
    light.color = Color{1, 0.88f, 0.7f};
    light.intensity = 0.8f;
    light.range = 5;
    // Off means that the child object is inactive; the Light component itself is left as it was
    // created.
    glow.SetActive(false);
}

// The catalogue's furniture items learn what kind of piece they are (once: templates
// outlive a reload). Kinds the catalogue does not sell yet are left out.
std::vector<Handle<FurnitureItem>> FurnitureKinds(World& world) {
    // The result follows the catalogue's order, not the table's.
    std::vector<Handle<FurnitureItem>> kinds;
    for (Item* item : BuildItemCatalogue(world))
        for (const FurnitureKind& k : kFurnitureKinds) {
            // The loop does not stop at a match, so item names in the table must be unique. A
            // second row with the same name would list the piece twice, still with the first row's
            // settings.
            if (item->itemName != k.itemName) continue;
            Object& piece = item->GetObject();
            auto* furniture = piece.GetComponent<FurnitureItem>();
            // On a later call the component is already there and the block is skipped. Without
            // this test a lamp would gain another light on each reload, and the piece another
            // FurnitureItem.
            if (!furniture) {
                furniture = &piece.AddComponent<FurnitureItem>();
                furniture->furnitureName = k.furnitureName;
                furniture->surfaces = k.surfaces;
                furniture->furnitureTag = k.furnitureTag;
                furniture->interactive = k.interactive;
                furniture->resolveCollision = k.resolveCollision;
                furniture->onRigidBody = k.onRigidBody;
                // Records the piece's own material at setup; a piece without a renderer keeps the
                // field's default.
                if (auto* renderer = piece.GetComponent<MeshRenderer>()) furniture->defaultMaterial = renderer->SharedMaterial();
                if (!piece.GetComponent<MyObjectTag>()) piece.AddComponent<MyObjectTag>();
                // Pieces that others may stand on take their scene tag here, such as Table for the
                // table; the rest keep the tag they had.
                if (*k.sceneTag) piece.SetTag(k.sceneTag);
                if (furniture->furnitureTag == FurnitureItem::kLampTag) AddLampLight(world, piece);
            }
            // Outside the block above, so pieces equipped by an earlier call are returned as well.
            kinds.emplace_back(furniture);
        }
    return kinds;
}

std::shared_ptr<const Sprite> RoundIcon(const char* name, Color color) { return Sprite::Circle(name, 96, color); }

Button& CaptionedButton(const SceneNode& canvas, const char* name, const UiPlace& place, const char* caption,
                        Color color) {
    SceneNode node = canvas.Child(name).KeyName();
    // The button's name also names its circle sprite, so buttons of the same colour still have
    // separate sprite names.
    Button& button = BuildCaptionedRoundButton(node, place, "", RoundIcon(name, color));
    button.Caption()->text = caption;
    node.Inactive();
    return button;
}

void BuildWheelbarrow(SceneBuilder& b) {
    SceneNode barrow = b.Root("Wheelbarrow").KeyName();
    // The position is a flat Vec2, so its y is the world's z; the real height comes from the
    // ground at that point.
    barrow.At({kWheelbarrowAt.x, GroundHeight(kWheelbarrowAt.x, kWheelbarrowAt.y), kWheelbarrowAt.y}).Turned({0, 30, 0});
    MeshBuilder m;
    const Color metal{0.3f, 0.45f, 0.35f}, wood{0.5f, 0.36f, 0.22f}, tyre{0.12f, 0.12f, 0.12f};
    m.Add(*Primitives::Box({0.7f, 0.3f, 1.0f}), Mat4::TRS({0, 0.55f, 0}, {}, {1, 1, 1}), metal);
    for (float x : {-0.25f, 0.25f}) {
        // Each shaft runs from z -0.95 to 0.65. Behind the tray, which ends at -0.5, it forms the
        // grips, and in front it reaches past the wheel's centre at 0.55.
        m.Add(*Primitives::Box({0.05f, 0.05f, 1.6f}), Mat4::TRS({x, 0.42f, -0.15f}, {}, {1, 1, 1}), wood);
        m.Add(*Primitives::Box({0.05f, 0.4f, 0.05f}), Mat4::TRS({x, 0.2f, -0.35f}, {}, {1, 1, 1}), wood);
    }
    // The quarter turn about z lays the axle across the barrow, and a radius of 0.2 at height 0.2
    // sets the tyre on the ground.
    m.Add(*Primitives::Cylinder(0.2f, 0.08f), Mat4::TRS({0, 0.2f, 0.55f}, Quat::Euler(0, 0, 90), {1, 1, 1}), tyre);
    barrow.Add<MeshRenderer>(m.Build("Wheelbarrow"), SceneArt::Paint("Wheelbarrow", Color::White()));
    auto& solid = barrow.Add<BoxCollider>();
    solid.center = {0, 0.4f, 0};
    // Covers heights 0 to 0.8 and z -0.8 to 0.8, so the last 0.15 of the grips sticks out of the
    // box.
    solid.size = {0.75f, 0.8f, 1.6f};
    // This tag is the barrow's one link to Dragging, which is given no reference to it.
    barrow.Add<MyObjectTag>().objectTag = Dragging::kDragTag;
}

}  // namespace

void BuildFurnishing(SceneBuilder& b, Village& v) {
    World& world = b.GetWorld();
    // Must come before the FindByPath call below, which looks this root up by name for the
    // system's parent.
    b.Root("PlacedFurniture").KeyName();
    SceneNode canvas = b.Node(v.ui.canvas->GetObject());
    Button& put = CaptionedButton(canvas, "PutFurnitureButton", kPutPlace, FurnitureSystem::kPutCaption,
                                  Color{0.3f, 0.75f, 0.4f});
    Button& left = CaptionedButton(canvas, "RotateLeftButton", kRotateLeftPlace, "⟲", Color{0.85f, 0.85f, 0.8f});
    Button& right = CaptionedButton(canvas, "RotateRightButton", kRotateRightPlace, "⟳", Color{0.85f, 0.85f, 0.8f});

    SceneNode home = b.Root("Furnishing");
    auto& system = home.Add<FurnitureSystem>();
    b.Ref(system, "materialHold", system.materialHold, v.rig.holdPoint.Get());
    // The remove button is the backpack's put-back button, so the backpack has to be built before
    // this.
    b.Ref(system, "removeButton", system.removeButton, v.backpack.putBackButton.Get());
    system.putFurnitureButton = &put;
    system.leftRotateButton = &left;
    system.rightRotateButton = &right;
    // Both tints have the same opacity of 0.55 and differ in hue alone.
    system.green = SceneArt::Glaze("FurnitureGreen", Color{0.3f, 0.95f, 0.4f, 0.55f});
    system.red = SceneArt::Glaze("FurnitureRed", Color{0.95f, 0.25f, 0.2f, 0.55f});
    b.Ref(system, "parent", system.parent, world.FindByPath("PlacedFurniture"));
    system.furinures = FurnitureKinds(world);
    b.Ref(system, "tSave", system.tSave, v.backpack.testSave.Get());

    auto& drag = home.Add<Dragging>();
    b.Ref(drag, "materialHold", drag.materialHold, v.rig.holdPoint.Get());
    // Uses the shared action button, so dragging adds no button of its own to the canvas.
    b.Ref(drag, "universalButton", drag.universalButton, v.ui.actionButton.Get());
    drag.spriteTake = Icons::Get(Icon::Take);
    auto& taps = home.Add<DoubleClickCanvas>();
    b.Ref(taps, "canvas", taps.canvas, v.ui.canvas.Get());

    BuildWheelbarrow(b);
}

}  // namespace kh::village
