// The building-material stand north of the plot lane, with its catalogue and quantity
// dialog, and the yard of nine delivery zones inside the plot where bought units appear.
#include "construction/ButtonShowMaterial.h"
#include "construction/ConstructionSceneResets.h"
#include "construction/MaterialPicker2.h"
#include "construction/ShopManager.h"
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
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "player/MyObjectTag.h"
#include "player/PlayerController.h"
#include "platform/ui/Icons.h"
#include "platform/ui/UiStyle.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/ConstructionData.h"
#include "scenes/village/ConstructionSite.h"
#include "scenes/village/OnFootUiLayout.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {
namespace {

// Builds a shop for building materials and the yard its goods go to. The shop is a stall mesh, a
// catalogue with a quantity dialog, and a trigger that carries ShopManager. The yard has one zone
// for each row of kMaterials, with a MaterialPicker2 on it. A row also becomes a sale entry that
// points at its zone through upload, while the zone's picker points back at the shop. The row's
// tag is used on both sides and as the save key. The interface and the shop are made first because
// the zones need pointers to them.
constexpr UiPlace kReturnPlace = kToolButtonPlace;
constexpr UiPlace kInfoPlace{{1, 0}, {-430, 470}, {520, 90}};
const Color kSheet{0.97f, 0.95f, 0.9f, 0.97f};
const Color kAccent{0.93f, 0.62f, 0.2f, 1};

// Dereferences the component without a check, so it is only for objects that already have a
// RectTransform.
RectTransform& Rect(Object& o) { return *o.GetComponent<RectTransform>(); }

// A stall: a counter under a roof on posts, with a sign.
void BuildStall(SceneBuilder& b) {
    SceneNode stand = b.Root("MaterialStand").KeyName();
    // The stall stands 3.2 further along z than kStandPosition, where the shop's trigger is
    // centred, so the customer is served in front of the counter and not inside it.
    stand.At({kStandPosition.x, GroundHeight(kStandPosition.x, kStandPosition.z), kStandPosition.z + 3.2f});
    // All the parts go into one mesh with their own colours, which is why the stall's material is
    // plain white: it leaves those colours as they are.
    MeshBuilder m;
    const Color wood = Rgb(150, 104, 60), roof = Rgb(70, 110, 60), sign = Rgb(235, 200, 90);
    m.Add(*Primitives::Box({3.2f, 1.0f, 0.8f}), Mat4::TRS({0, 0.5f, 0}, {}, {1, 1, 1}), wood);
    // Boxes are centred on their position, so a post 2.6 high placed at 1.3 runs from the ground
    // up to the roof at 2.6.
    for (float x : {-1.5f, 1.5f})
        m.Add(*Primitives::Box({0.12f, 2.6f, 0.12f}), Mat4::TRS({x, 1.3f, -0.3f}, {}, {1, 1, 1}), wood);
    m.Add(*Primitives::Box({3.6f, 0.12f, 1.6f}), Mat4::TRS({0, 2.6f, 0}, {}, {1, 1, 1}), roof);
    m.Add(*Primitives::Box({2.4f, 0.5f, 0.05f}), Mat4::TRS({0, 2.95f, -0.3f}, {}, {1, 1, 1}), sign);
    m.Add(*Primitives::Box({0.8f, 0.4f, 0.4f}), Mat4::TRS({-0.8f, 1.2f, 0}, {}, {1, 1, 1}), Rgb(150, 150, 146));
    m.Add(*Primitives::Box({1.2f, 0.1f, 0.2f}), Mat4::TRS({0.6f, 1.05f, 0}, {}, {1, 1, 1}), Rgb(214, 178, 122));
    stand.Add<MeshRenderer>(m.Build("MaterialStall"), SceneArt::Paint("MaterialStall", Color::White()));
    // Only the counter is solid, with the same centre and size as the first box above. The posts,
    // the roof and the sign don't stop anyone.
    auto& solid = stand.Add<BoxCollider>();
    solid.center = {0, 0.5f, 0};
    solid.size = {3.2f, 1.0f, 0.8f};
}

// One catalogue entry: a card with the material's picture and its caption under it.
Object& EntryTemplate(World& world) {
    // The picture and the caption are left blank here, since this one template serves every
    // material and the row's own sprite and name travel in its sale entry.
    Object& entry = world.CreateTemplate("MatBuyEntry");
    entry.AddComponent<RectTransform>();
    auto& back = entry.AddComponent<Image>();
    back.sprite = UiStyle::RoundedPanel();
    back.type = Image::Type::Sliced;
    back.color = Color::White();
    entry.AddComponent<Button>();
    Image& picture = UiBuilder::CreateImage(entry, "Picture", Color::White());
    Rect(picture.GetObject()).Place({0.5f, 1}, {0, -70}, {110, 110});
    // The picture lies over the button, so it must let presses through to the card underneath.
    picture.raycastTarget = false;
    Text& label = UiBuilder::CreateText(entry, "Label", "", 26);
    Rect(label.GetObject()).Place({0.5f, 0}, {0, 45}, {330, 80});
    return entry;
}

// Plain pointers that carry the new widgets from BuildShopUi to BuildMaterialStand. Anything that
// lives longer, such as the close listener, takes a Handle instead.
struct ShopUi {
    Button* shopButton;
    Object* shopPanel;
    Object* list;
    Object* buyPanel;
    Text *title, *description, *choice;
    Button *buy, *closeBuy, *close;
    Slider* slider;
};

// Creates the shop button on the on-foot canvas and the catalogue on a canvas of its own, then
// returns both wired to nothing but their looks; the behaviour is attached by the caller.
ShopUi BuildShopUi(SceneBuilder& b, Village& v) {
    ShopUi ui{};
    SceneNode button = b.Node(v.ui.canvas->GetObject()).Child("MatShopButton").KeyName();
    ui.shopButton = &BuildJobButton(button, Icons::Get(Icon::Use));
    ui.shopButton->SetCaption("СТРОЙМАТЕРИАЛЫ");

    // Over the on-foot interface, so that nothing of it shows through while shopping.
    Object& canvas = UiBuilder::CreateCanvas(b.GetWorld(), "MaterialShopUi", 10).GetObject();
    Image& panel = UiBuilder::CreateImage(canvas, "MatShopPanel", kSheet, UiStyle::RoundedPanel());
    panel.type = Image::Type::Sliced;
    b.KeyName(panel.GetObject());
    Rect(panel.GetObject()).Stretch(160, 90, 160, 90);
    Text& heading = UiBuilder::CreateText(panel.GetObject(), "MatShopTitle", "СТРОЙМАТЕРИАЛЫ", 44);
    heading.bold = true;
    Rect(heading.GetObject()).Place({0.5f, 1}, {0, -55}, {900, 70});
    RectTransform& list = UiBuilder::CreateElement(panel.GetObject(), "MatShopList");
    // The insets at the top and bottom keep the cards clear of the heading and the close button.
    list.Stretch(40, 130, 40, 110);
    auto& grid = list.GetObject().AddComponent<GridLayout>();
    // Four columns of 360 with three gaps of 18 take 1494 units across, so a wider cell or a fifth
    // column has to be checked against the panel's width.
    grid.cellSize = {360, 230};
    grid.spacing = {18, 16};
    grid.columns = 4;
    ui.list = &list.GetObject();
    ui.close = &UiBuilder::CreateButton(panel.GetObject(), "MatShopClose", "Закрыть", kAccent, UiStyle::RoundedPanel());
    Rect(ui.close->GetObject()).Place({0.5f, 0}, {0, 65}, {300, 90});
    ui.shopPanel = &panel.GetObject();

    // The quantity dialog over the catalogue.
    Image& dialog = UiBuilder::CreateImage(panel.GetObject(), "MatBuyPanel", Color::White(), UiStyle::RoundedPanel());
    dialog.type = Image::Type::Sliced;
    b.KeyName(dialog.GetObject());
    Rect(dialog.GetObject()).Place({0.5f, 0.5f}, {0, 0}, {1000, 560});
    Object& d = dialog.GetObject();
    ui.title = &UiBuilder::CreateText(d, "MatBuyTitle", "", 40);
    ui.title->bold = true;
    Rect(ui.title->GetObject()).Place({0.5f, 1}, {0, -60}, {900, 60});
    ui.choice = &UiBuilder::CreateText(d, "MatBuyChoice", "", 30);
    Rect(ui.choice->GetObject()).Place({0.5f, 1}, {0, -130}, {900, 50});
    ui.description = &UiBuilder::CreateText(d, "MatBuyDescription", "", 32);
    Rect(ui.description->GetObject()).Place({0.5f, 1}, {0, -210}, {900, 80});
    ui.slider = &UiBuilder::CreateSlider(d, "MatBuySlider", 1, 1, true);
    Rect(ui.slider->GetObject()).Place({0.5f, 0.5f}, {0, -40}, {760, 56});
    b.KeyName(ui.slider->GetObject());
    ui.slider->GetObject().GetComponent<Image>()->color = Rgb(225, 220, 210);
    // Fill and Handle are looked up by name and used at once, so the slider must have children
    // with exactly these names.
    ui.slider->GetObject().Find("Fill")->GetComponent<Image>()->color = kAccent;
    ui.slider->GetObject().Find("Handle")->GetComponent<Image>()->color = Rgb(200, 110, 30);
    ui.buy = &UiBuilder::CreateButton(d, "MatBuyConfirm", "КУПИТЬ", kAccent, UiStyle::RoundedPanel());
    Rect(ui.buy->GetObject()).Place({0.5f, 0}, {-180, 80}, {300, 90});
    ui.closeBuy = &UiBuilder::CreateButton(d, "MatBuyCancel", "ОТМЕНА", Rgb(200, 200, 200), UiStyle::RoundedPanel());
    Rect(ui.closeBuy->GetObject()).Place({0.5f, 0}, {180, 80}, {300, 90});
    ui.buyPanel = &d;
    // The dialog is a child of the catalogue but is switched off by itself, so that opening the
    // catalogue doesn't bring up the dialog as well.
    d.SetActive(false);
    panel.GetObject().SetActive(false);
    return ui;
}

// A flat picture of the material for its catalogue card.
std::shared_ptr<const Sprite> MaterialPicture(const MaterialRow& row) {
    return Sprite::RoundedRect(std::string("Picture_") + row.tag, 64, 64, 10, row.color);
}

// The unit keeps the real size from the row, unlike the hand version below, because it is what
// lies in the yard.
Object& UnitTemplate(World& world, const MaterialRow& row) {
    Object& unit = world.CreateTemplate(std::string("Unit_") + row.tag);
    unit.AddComponent<MeshRenderer>(Primitives::Box(row.unit), SceneArt::Paint(row.surface, row.color));
    return unit;
}

// What the hand carries: long pieces shortened so that they fit the screen.
Object& HandTemplate(World& world, const MaterialRow& row) {
    Object& hand = world.CreateTemplate(std::string("Hand_") + row.tag);
    // Two marks: the object's tag says it is a building material at all, and objectTag says which
    // one, with the same row.tag that its zone carries.
    hand.SetTag("BuildingMaterial");
    hand.AddComponent<MyObjectTag>().objectTag = row.tag;
    Vec3 size = row.unit;
    // Long pieces about 1.2 m, the rest no bigger than half a metre, so the view stays clear.
    const float longest = row.longPiece ? 1.2f : 0.5f;
    // One factor for all three sides keeps the proportions and makes the longest side exactly the
    // target. A long piece of 6 x 0.15 x 0.05 gets the factor 0.2 and becomes 1.2 x 0.03 x 0.01.
    // Pieces shorter than the target are enlarged in the same way. At least one side must be above
    // zero, or this divides by zero.
    size = size * (longest / std::max({size.x, size.y, size.z}));
    hand.AddComponent<MeshRenderer>(Primitives::Box(size), SceneArt::Paint(row.surface, row.color));
    return hand;
}

}  // namespace

// The order matters: the widgets exist before ShopManager refers to them, and the shop and the
// put-back button exist before the loop hands them to each zone's picker. v.ui and v.rig must
// already be filled in.
void BuildMaterialStand(SceneBuilder& b, Village& v) {
    RegisterConstructionSceneResets();
    World& world = b.GetWorld();
    BuildStall(b);
    ShopUi ui = BuildShopUi(b, v);

    SceneNode shopNode = b.Root("ShopManager").KeyName().At(
        {kStandPosition.x, GroundHeight(kStandPosition.x, kStandPosition.z), kStandPosition.z});
    auto& trigger = shopNode.Add<BoxCollider>();
    trigger.size = kStandTrigger;
    // The box is centred on its point, so raising it by half its height puts its bottom at ground
    // level: a height of 3 gives a centre at 1.5.
    trigger.center = {0, kStandTrigger.y / 2, 0};
    // As a trigger it notices the player without blocking the way to the counter.
    trigger.SetTrigger(true);
    auto& shop = shopNode.Add<ShopManager>();
    b.Ref(shop, "shopButtonCar", shop.shopButtonCar, ui.shopButton);
    b.Ref(shop, "playerController", shop.playerController, v.rig.controller.Get());
    b.Ref(shop, "shopPanel", shop.shopPanel, ui.shopPanel);
    b.Ref(shop, "buyItemButtonTemplate", shop.buyItemButtonTemplate, &EntryTemplate(world));
    b.Ref(shop, "parentPanel", shop.parentPanel, ui.list);
    b.Ref(shop, "buyPanel", shop.buyPanel, ui.buyPanel);
    b.Ref(shop, "titleText", shop.titleText, ui.title);
    b.Ref(shop, "descriptionText", shop.descriptionText, ui.description);
    b.Ref(shop, "choiceText", shop.choiceText, ui.choice);
    b.Ref(shop, "buyButton", shop.buyButton, ui.buy);
    b.Ref(shop, "closeBuyButton", shop.closeBuyButton, ui.closeBuy);
    b.Ref(shop, "buySlider", shop.buySlider, ui.slider);
    // The listener below runs long after this function has returned, so it keeps handles that can
    // be tested and not the local references.
    Handle<ShopManager> shopHandle = &shop;
    Handle<Object> panelHandle = ui.shopPanel;
    ui.close->onClick.AddPersistentListener([shopHandle, panelHandle] {
        // Hiding the catalogue also takes the quantity dialog off the screen, since that is its
        // child.
        if (panelHandle) panelHandle->SetActive(false);
        if (shopHandle) shopHandle->SwithRotateLock(false);
    });

    // The put-back button and the info panel beside the action button.
    Object& canvas = v.ui.canvas->GetObject();
    SceneNode returnNode = b.Node(canvas).Child("ReturnMaterialButton").KeyName();
    // All the zones share this one button, and each picker gets the same pointer. It starts
    // hidden, because at first there is nothing in the hand to put back.
    Button& replace = BuildCaptionedRoundButton(returnNode, kReturnPlace, "", Icons::Get(Icon::PutBack));
    replace.SetCaption("ВЕРНУТЬ");
    returnNode.Inactive();
    TextPanel info = BuildTextPanel(b.Node(canvas), "MaterialInfoPanel", "MaterialInfoText", kInfoPlace, {16, 6});
    info.text->fontSize = 32;
    info.text->bold = true;
    info.panel->SetActive(false);
    // The aim dot is optional: without one the button works the same and is just not added to its
    // offers.
    if (AimDot* aim = v.ui.aimDot.Get()) aim->offers.emplace_back(&replace);

    // Looks at the same hold point and the same action button as the pickers in the yard, so a
    // change to either has to suit both components.
    SceneNode watcher = b.Root("MaterialButton").KeyName();
    auto& show = watcher.Add<ButtonShowMaterial>();
    b.Ref(show, "materialHold", show.materialHold, v.rig.holdPoint.Get());
    b.Ref(show, "universalButton", show.universalButton, v.ui.actionButton.Get());
    b.Ref(show, "text", show.text, info.text);
    b.Ref(show, "panelInfo", show.panelInfo, info.panel);
    show.spriteButton = Icons::Get(Icon::Take);

    SceneNode yard = b.Root("MaterialYard");
    // Each pass fills in a sale entry and builds its zone side by side, so adding a material means
    // adding a row and no code here.
    for (const MaterialRow& row : kMaterials) {
        MaterialsForSale item;
        item.name = row.name;
        item.cost = row.cost;
        item.count = row.count;
        // The saved amount is kept under the tag, so renaming a tag cuts the material off from
        // what players have already saved. The displayed name can change freely.
        item.saveKey = row.tag;
        item.spriteButton = MaterialPicture(row);
        item.unitTemplate = &UnitTemplate(world, row);

        // The zones form a single line: x is the same for every row and only z differs, so rows
        // need enough distance between their zoneZ values for their boxes.
        const float x = kZoneX, z = row.zoneZ;
        SceneNode zone = yard.Child(std::string("Zone_") + row.tag).KeyName().Tag("MatBox");
        zone.At({x, GroundHeight(x, z), z});
        auto& box = zone.Add<BoxCollider>();
        box.size = row.box;
        // The collider begins kPalletHeight above the ground and rises by the height of the box.
        // With a pallet of 0.2 and a box of 1 the centre is at 0.7.
        box.center = {0, kPalletHeight + row.box.y / 2, 0};
        // The pallet is 0.1 wider than the box in x and z, so a rim of 0.05 shows on each side.
        zone.Add<MeshRenderer>(
            Primitives::Box({row.box.x + 0.1f, kPalletHeight, row.box.z + 0.1f}),
            SceneArt::Paint("Pallet", Rgb(128, 96, 60)));
        zone.Add<MyObjectTag>().objectTag = row.tag;
        auto& picker = zone.Add<MaterialPicker2>();
        // The picker works on the player's hold point and on buttons shared with the other zones;
        // only the template, the tag, the name and the turn differ from zone to zone.
        b.Ref(picker, "materialHold", picker.materialHold, v.rig.holdPoint.Get());
        b.Ref(picker, "universalButton", picker.universalButton, v.ui.actionButton.Get());
        b.Ref(picker, "replaceMat", picker.replaceMat, &replace);
        b.Ref(picker, "handTemplate", picker.handTemplate, &HandTemplate(world, row));
        b.Ref(picker, "shop", picker.shop, &shop);
        auto& source = zone.Add<AudioSource>();
        picker.audioSource = &source;
        picker.takeSound = SoundBank::ByName(SoundBank::kTakeMaterial);
        picker.removeSound = SoundBank::ByName(SoundBank::kPutMaterial);
        picker.myTag = row.tag;
        picker.itemName = row.name;
        // Long pieces are turned a quarter about the vertical axis, and the rest keep a zero
        // rotation.
        picker.rotationMaterial = row.longPiece ? Vec3{0, 90, 0} : Vec3{};
        // Two rows with one tag would share a saved amount, so the tag is registered as a key that
        // has to be unique.
        b.UniqueKey("material save key", row.tag, zone.Obj());
        item.upload = &zone.Obj();
        // The entry is moved away, so every field, upload included, must be set before this line.
        // Sale entries keep the order of kMaterials. The picker refers to the shop component and
        // not to the entry, so growth of the vector does it no harm.
        shop.forSale.push_back(std::move(item));
    }
}

}  // namespace kh::village
