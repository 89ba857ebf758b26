/*
 * Builds the backpack's interface and connects it to the inventory logic. The logic components sit
 * together on one manager object; the widgets are split between the on-foot canvas, which gets the
 * buttons used while walking, and a separate canvas with the full-screen panel. The work goes in
 * two stages: objects are created and noted in the returned BackpackUi, then the wiring gives the
 * components references to the widgets and to one another. The player, hold point and item
 * catalogue come from the caller through BackpackRefs.
 */
#include "scenes/village/BackpackUi.h"

#include <memory>
#include <string>

#include "inventory/AddSlots.h"
#include "inventory/DragAndDrop.h"
#include "inventory/Inventory.h"
#include "inventory/InventoryInteractionHandler.h"
#include "inventory/InventoryUIHandler.h"
#include "inventory/Item.h"
#include "inventory/SaveLoadInventory.h"
#include "inventory/Slot.h"
#include "inventory/TestSave.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasCover.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPulse.h"
#include "platform/ui/UiStyle.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/BackpackLayout.h"
#include "scenes/village/BackpackUiFeedback.h"
#include "scenes/village/BackpackUiSelection.h"
#include "scenes/village/OnFootUiLayout.h"
#include "scenes/village/VillageScene.h"

namespace kh {
namespace {

using namespace village::backpack;

constexpr int kCanvasOrder = 10;  // above the on-foot interface
// SlotTemplate both looks up and creates the template under this name, so the two uses must stay
// the same.
constexpr const char* kSlotTemplateName = "BackpackSlotTemplate";

// Reuses a RectTransform the node already has and adds one only when it is missing, so it works on
// fresh nodes and on ones set up earlier. Positions count from the safe area's edges, as the
// layout constants expect.
RectTransform& PlaceAt(const SceneNode& n, const Place& p) {
    auto* rect = n->GetComponent<RectTransform>();
    if (!rect) rect = &n.Add<RectTransform>();
    rect->Place(p.anchor, p.position, p.size, p.pivot);
    rect->insideSafeArea = true;
    return *rect;
}

// Creates a child of `parent` and returns its Text, so that callers can set what differs, such as
// bold, or keep a pointer to change the words later.
Text& Label(const SceneNode& parent, std::string name, std::string text, const Place& p, float fontSize,
            TextAlignment alignment = TextAlignment::MiddleCenter) {
    SceneNode n = parent.Child(std::move(name));
    PlaceAt(n, p);
    auto& label = n.Add<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.alignment = alignment;
    label.color = kLabelColor;
    return label;
}

// Unlike Label and TextButton, this dresses the node it is given instead of making a child. The
// image is returned so a caller can change it, as the info panel does with its raycast flag.
Image& Panel(const SceneNode& n, const Place& p, Color color) {
    PlaceAt(n, p);
    auto& image = n.Add<Image>();
    image.sprite = UiStyle::RoundedPanel();
    // Sliced drawing keeps the rounded corners at their own size, so one sprite serves panels as
    // different as 340 x 250 and 720 x 300.
    image.type = Image::Type::Sliced;
    image.color = color;
    return image;
}

// A button in the game's look with a caption filling it.
Button& TextButton(const SceneNode& parent, std::string name, std::string caption, const Place& p) {
    SceneNode n = parent.Child(std::move(name));
    PlaceAt(n, p);
    auto& panel = n.Add<Image>();
    panel.color = UiStyle::kButton;
    auto& button = n.Add<Button>();
    SceneNode label = n.Child("Caption");
    // The caption stretches over the whole button, so it needs no place of its own and follows the
    // size in `p`.
    label.Add<RectTransform>().Stretch();
    auto& text = label.Add<Text>();
    text.text = std::move(caption);
    text.fontSize = 40;
    UiStyle::StyleButton(panel, &text);
    return button;
}

// A round icon button like the contextual action button, its caption under it.
Button& IconButton(const SceneNode& parent, std::string name, const village::UiPlace& p, const char* role,
                   std::shared_ptr<const Sprite> icon) {
    return village::BuildCaptionedRoundButton(parent.Child(std::move(name)), p, role, std::move(icon));
}

std::shared_ptr<const Sprite> SlotPicture() {
    // Painted on the first call and shared from then on by the scene's slots and the template.
    static auto sprite = Sprite::RoundedRect("BackpackSlot", 120, 120, 14, kSlotColor);
    return sprite;
}

// A slot element: its picture, the Slot, and the count label as child 0.
void FillSlot(const SceneNode& n) {
    // Only the size is set, as the GridLayout of the parent decides the position. Scene slots and
    // the template both go through here, so a change to a slot's make-up reaches the added slots
    // too.
    n.Add<RectTransform>().sizeDelta = kSlotCell;
    n.Add<Image>().sprite = SlotPicture();
    n.Add<Slot>();
    Label(n, "Amount", "", kAmountLabel, 30, TextAlignment::LowerRight).bold = true;
}

Object& SlotTemplate(SceneBuilder& b) {
    World& world = b.GetWorld();
    // A template left by an earlier build is returned as it is. Filling it again would give it a
    // second Slot, Image and Amount label.
    if (Object* existing = world.FindTemplate(kSlotTemplateName)) return *existing;
    Object& slot = world.CreateTemplate(kSlotTemplateName);
    FillSlot(b.Node(slot));
    return slot;
}

}  // namespace

BackpackUi BuildBackpackUi(SceneBuilder& b, const BackpackRefs& refs) {
    BackpackUi ui;
    SceneNode manager = b.Root("Backpack").KeyName();
    ui.manager = &manager.Obj();
    // The logic lives on this root object and not under the panel, so that hiding the panel does
    // not switch it off. The on-foot buttons need it while the backpack is closed.
    auto& inventory = manager.Add<Inventory>();
    auto& save = manager.Add<SaveLoadInventory>();
    auto& testSave = manager.Add<TestSave>();
    auto& drag = manager.Add<DragAndDrop>();
    auto& info = manager.Add<InventoryUIHandler>();
    auto& hand = manager.Add<InventoryInteractionHandler>();
    auto& addSlots = manager.Add<AddSlots>();
    ui.inventory = &inventory;
    ui.save = &save;
    ui.testSave = &testSave;
    ui.dragAndDrop = &drag;
    ui.info = &info;
    ui.hand = &hand;
    ui.addSlots = &addSlots;

    // --- on foot ---
    SceneNode onFoot = b.Node(*refs.onFootCanvas);
    const village::UiPlace bag{kBackpackButton.anchor, kBackpackButton.position, kBackpackButton.size};
    auto& backpackButton = IconButton(onFoot, "BackpackButton", bag, "backpack", Icons::Get(Icon::Backpack));
    // Moves the button over what is on the canvas so far; the buttons created below still come
    // after it.
    backpackButton.GetObject().SetAsLastSibling();
    auto& pulse = backpackButton.GetObject().AddComponent<UiPulse>();
    pulse.glow = UiStyle::kAccent;
    ui.backpackPulse = &pulse;
    b.KeyName(backpackButton.GetObject());
    // The two pick-up buttons are made without an icon; Inventory receives the PickUp icon in the
    // wiring below as addItemButtonSprite.
    auto& pickup = IconButton(onFoot, "PickupButton", village::kActionPlace, "action", nullptr);
    auto& pickupFurniture =
        IconButton(onFoot, "PickupFurnitureButton", village::kPickupFurniturePlace, "action", nullptr);
    auto& putBack = TextButton(onFoot, "PutBackButton", "УБРАТЬ", kPutBackButton);
    auto& use = TextButton(onFoot, "UseButton", "", kUseButton);
    // These four depend on what the player stands near or holds, so they start hidden. References
    // to them can still be bound while they are inactive.
    for (Button* hidden : {&pickup, &pickupFurniture, &putBack, &use}) {
        hidden->GetObject().SetActive(false);
        b.KeyName(hidden->GetObject());
    }
    ui.backpackButton = &backpackButton;
    ui.pickupButton = &pickup;
    ui.pickupFurnitureButton = &pickupFurniture;
    ui.putBackButton = &putBack;
    ui.useButton = &use;

    // --- the open backpack ---
    SceneNode canvasNode = b.Root("BackpackUi").KeyName();
    auto& canvas = canvasNode.Add<Canvas>();
    canvas.sortingOrder = kCanvasOrder;
    ui.canvas = &canvas;

    // The backdrop bleeds to the screen's edges; what is on it keeps to the safe area.
    SceneNode panel = canvasNode.Child("BackpackPanel").KeyName();
    panel.Add<RectTransform>().Stretch();
    panel.Add<Image>().color = kPanelColor;  // also keeps presses off the world behind it
    // The on-foot controls go while the backpack is open: no walking or acting blind.
    auto& cover = panel.Add<CanvasCover>();
    // Names the on-foot canvas as the one to cover. The cover sits on the panel itself, so it goes
    // active and inactive together with the backpack.
    if (refs.onFootCanvas) b.Ref(cover, "covered", cover.covered, refs.onFootCanvas->GetComponent<Canvas>());
    ui.panel = &panel.Obj();
    Label(panel, "Title", "РЮКЗАК", kTitle, 56).bold = true;

    SceneNode grid = panel.Child("Slots").KeyName();
    PlaceAt(grid, kSlotGrid);
    auto& layout = grid.Add<GridLayout>();
    layout.cellSize = kSlotCell;
    layout.spacing = kSlotSpacing;
    // Seven cells and the six gaps between them take 7 * 120 + 6 * 14 = 924 units, the width of
    // kSlotGrid. Changing the columns, cell or spacing means changing that width as well.
    layout.columns = kSlotColumns;
    std::vector<Slot*> slots;
    // Names, grid cells and the `slots` list share one order, from Slot0 to Slot9, and Inventory
    // receives the list in that order.
    for (int i = 0; i < kSceneSlots; ++i) {
        SceneNode slot = grid.Child("Slot" + std::to_string(i)).KeyName();
        FillSlot(slot);
        slots.push_back(slot->GetComponent<Slot>());
        ui.sceneSlots.emplace_back(slots.back());
    }
    Object& slotTemplate = SlotTemplate(b);
    // Created after the slots, so it takes the cell behind them: with 10 slots it is the eleventh,
    // the fourth cell of the second row.
    SceneNode addSlot = grid.Child("AddSlotButton").KeyName();
    addSlot.Add<RectTransform>().sizeDelta = kSlotCell;
    addSlot.Add<Image>().sprite = Icons::Get(Icon::AddSlot);
    auto& addSlotButton = addSlot.Add<Button>();
    ui.addSlotButton = &addSlotButton;

    SceneNode handArea = panel.Child("HandArea").KeyName();
    Panel(handArea, kHandArea, kHandColor);
    Label(handArea, "HandLabel", "В РУКИ", kAreaLabel, 36);
    // The rectangles of the hand and trash areas are kept because DragAndDrop gets them below as
    // holdPanel and trashPanel, the places an item can be dropped on.
    ui.handArea = handArea->GetComponent<RectTransform>();
    SceneNode trashArea = panel.Child("TrashArea").KeyName();
    Panel(trashArea, kTrashArea, kTrashColor);
    Label(trashArea, "TrashLabel", "ВЫБРОСИТЬ", kAreaLabel, 36);
    ui.trashArea = trashArea->GetComponent<RectTransform>();

    SceneNode infoPanel = panel.Child("InfoPanel").KeyName();
    // The info panel only shows text, so presses pass through it to whatever lies behind.
    Panel(infoPanel, kInfoPanel, kInfoColor).raycastTarget = false;
    auto& itemName = Label(infoPanel, "ItemName", "", kInfoName, 44);
    itemName.bold = true;
    auto& itemDescription = Label(infoPanel, "ItemDescription", "", kInfoDescription, 34, TextAlignment::UpperLeft);
    // Hidden until there is an item to describe. Both InventoryUIHandler and BackpackUiSelection
    // are given this object, so a change in when it is shown concerns the two of them.
    infoPanel.Inactive();
    ui.infoPanel = &infoPanel.Obj();
    ui.itemName = &itemName;
    ui.itemDescription = &itemDescription;

    auto& close = TextButton(panel, "CloseBackpackButton", "ЗАКРЫТЬ", kCloseButton);
    close.role = "close backpack";  // Escape, and Tab or I as they opened it
    b.KeyName(close.GetObject());
    ui.closeButton = &close;
    // The game starts with the backpack closed. Children can still be added to the inactive panel,
    // as the selection frame is next.
    panel.Inactive();

    // Over the slots, under the drag image; never in the way of a finger.
    SceneNode frame = panel.Child("SelectedSlotFrame");
    // Draw order follows the order of children: the frame is the panel's last child, and DragImage
    // is added to the canvas after the whole panel.
    frame.Add<RectTransform>();
    auto& frameImage = frame.Add<Image>();
    frameImage.sprite = UiStyle::RoundedFrame();
    frameImage.type = Image::Type::Sliced;
    frameImage.color = UiStyle::kAccent;
    frameImage.raycastTarget = false;
    // Only the Image is switched off while the object stays active, so enabling the Image is
    // enough to show the frame.
    frameImage.SetEnabled(false);
    ui.selectedFrame = &frameImage;
    auto& selection = manager.Add<BackpackUiSelection>();
    b.Ref(selection, "raycaster", selection.raycaster, &canvas);
    b.Ref(selection, "info", selection.info, static_cast<Object*>(infoPanel));
    b.Ref(selection, "frame", selection.frame, &frameImage);

    auto& feedback = manager.Add<BackpackUiFeedback>();
    b.Ref(feedback, "inventory", feedback.inventory, &inventory);
    b.Ref(feedback, "backpackPulse", feedback.backpackPulse, &pulse);

    // Drawn over everything and never in the way of the slot under the finger.
    SceneNode dragImage = canvasNode.Child("DragImage");
    // Anchored to the bottom left corner and not held to the safe area, so its position counts
    // from the canvas corner, which suits an image that follows the pointer.
    dragImage.Add<RectTransform>().Place({0, 0}, {0, 0}, kDragImageSize);
    auto& followImage = dragImage.Add<Image>();
    // Transparent instead of inactive: nothing shows until a drag gives the image a colour.
    followImage.color = Color::Clear();
    followImage.raycastTarget = false;

    // --- wiring ---
    Handle<Inventory> inventoryHandle(&inventory);
    // Opening and closing both go through OpenInventory, bound here and on the close button. The
    // rotate lock is told its state outright, true here and false on closing, so the two buttons
    // must keep opposite values.
    backpackButton.onClick.AddPersistentListener(&inventory, &Inventory::OpenInventory);
    backpackButton.onClick.AddPersistentListener([inventoryHandle] {
        if (inventoryHandle) inventoryHandle->SwithRotateLock(true);
    });
    close.onClick.AddPersistentListener(&inventory, &Inventory::OpenInventory);
    close.onClick.AddPersistentListener([inventoryHandle] {
        if (inventoryHandle) inventoryHandle->SwithRotateLock(false);
    });

    // References run both ways, for instance Inventory to SaveLoadInventory and back, so binding
    // waits until the components and widgets exist. The panel is the single entry in the list of
    // objects Inventory opens and closes.
    b.Ref(inventory, "inventoryObjects", inventory.inventoryObjects, std::vector<Object*>{panel});
    b.Ref(inventory, "slots", inventory.slots, slots);
    b.Ref(inventory, "inventorySave", inventory.inventorySave, &save);
    b.Ref(inventory, "addItemButton", inventory.addItemButton, &pickup);
    b.Ref(inventory, "addItemFurnitureButton", inventory.addItemFurnitureButton, &pickupFurniture);
    inventory.addItemButtonSprite = Icons::Get(Icon::PickUp);

    b.Ref(save, "inventory", save.inventory, &inventory);
    // TestSave gets the same catalogue below, so both work from one list of items.
    b.Ref(save, "items", save.items, refs.catalogue);

    b.Ref(testSave, "inventory", testSave.inventory, &inventory);
    b.Ref(testSave, "items", testSave.items, refs.catalogue);
    b.Ref(testSave, "holdTransform", testSave.holdTransform, refs.holdPoint);
    b.Ref(testSave, "inventorySave", testSave.inventorySave, &save);

    b.Ref(drag, "inventoryPanel", drag.inventoryPanel, static_cast<Object*>(panel));
    b.Ref(drag, "inventory", drag.inventory, &inventory);
    b.Ref(drag, "followMouseImage", drag.followMouseImage, &followImage);
    // Dragging, the item info and the slot selection share the backpack's own canvas as raycaster,
    // so they agree on which slot lies under the finger.
    b.Ref(drag, "raycaster", drag.raycaster, &canvas);
    b.Ref(drag, "trashPanel", drag.trashPanel, ui.trashArea.Get());
    b.Ref(drag, "holdPanel", drag.holdPanel, ui.handArea.Get());
    b.Ref(drag, "player", drag.player, refs.player);
    // The same hold point goes to DragAndDrop, TestSave and InventoryInteractionHandler; given
    // different ones, they would disagree about what is in the player's hand.
    b.Ref(drag, "holdTransform", drag.holdTransform, refs.holdPoint);
    b.Ref(drag, "inventorySave", drag.inventorySave, &save);

    b.Ref(info, "inventoryPanel", info.inventoryPanel, static_cast<Object*>(panel));
    b.Ref(info, "inventory", info.inventory, &inventory);
    b.Ref(info, "itemNameText", info.itemNameText, &itemName);
    b.Ref(info, "itemDescriptionText", info.itemDescriptionText, &itemDescription);
    b.Ref(info, "raycaster", info.raycaster, &canvas);
    b.Ref(info, "info", info.info, static_cast<Object*>(infoPanel));

    b.Ref(hand, "removeButton", hand.removeButton, &putBack);
    b.Ref(hand, "useButton", hand.useButton, &use);
    b.Ref(hand, "holdTransform", hand.holdTransform, refs.holdPoint);
    b.Ref(hand, "inventory", hand.inventory, &inventory);
    b.Ref(hand, "tSave", hand.tSave, &testSave);

    b.Ref(addSlots, "addSlotButton", addSlots.addSlotButton, &addSlotButton);
    // New slots need three things: the template to make them from, the grid that lays them out,
    // and the Inventory they belong to.
    b.Ref(addSlots, "slotTemplate", addSlots.slotTemplate, &slotTemplate);
    b.Ref(addSlots, "slotsParent", addSlots.slotsParent, static_cast<Object*>(grid));
    b.Ref(addSlots, "inventory", addSlots.inventory, &inventory);
    return ui;
}

}  // namespace kh
