#pragma once
// The backpack in a scene: its components on one manager object, the on-foot buttons
// (open, pick up, put back, use) and the full-screen panel with the slot grid, the
// hand and bin areas, the info panel and the drag image.
#include <vector>

#include "platform/core/Handle.h"

namespace kh {

class AddSlots;
class Button;
class Canvas;
class DragAndDrop;
class Inventory;
class InventoryInteractionHandler;
class InventoryUIHandler;
class Item;
class Object;
class RectTransform;
class SaveLoadInventory;
class SceneBuilder;
class Slot;
class TestSave;
class Text;
class UiPulse;
class Image;
struct Village;

// What the backpack is wired to.
struct BackpackRefs {
    Object* onFootCanvas = nullptr;  // the on-foot buttons join it
    Object* holdPoint = nullptr;
    Object* player = nullptr;        // thrown items land 2 units in front of it
    std::vector<Item*> catalogue;    // itemID N at index N
};

struct BackpackUi {
    Handle<Object> manager;  // "Backpack": every backpack component
    Handle<Inventory> inventory;
    Handle<SaveLoadInventory> save;
    Handle<TestSave> testSave;
    Handle<DragAndDrop> dragAndDrop;
    Handle<InventoryUIHandler> info;
    Handle<InventoryInteractionHandler> hand;
    Handle<AddSlots> addSlots;

    Handle<Canvas> canvas;  // "BackpackUi", above the on-foot interface
    Handle<Object> panel;   // "BackpackPanel", hidden while walking
    std::vector<Handle<Slot>> sceneSlots;  // "Slot0" … "Slot9"
    Handle<RectTransform> handArea;   // "HandArea"
    Handle<RectTransform> trashArea;  // "TrashArea"
    Handle<Object> infoPanel;         // "InfoPanel"
    Handle<Text> itemName;            // "ItemName"
    Handle<Text> itemDescription;     // "ItemDescription"

    Handle<Image> selectedFrame;      // "SelectedSlotFrame", over the selected slot

    Handle<Button> backpackButton;         // "BackpackButton", role "backpack"
    Handle<UiPulse> backpackPulse;         // on it: a pickup went in
    Handle<Button> closeButton;            // "CloseBackpackButton", roles "close" and "backpack"
    Handle<Button> addSlotButton;          // "AddSlotButton", kept last in the grid
    Handle<Button> putBackButton;          // "PutBackButton"
    Handle<Button> useButton;              // "UseButton", its action comes with the needs
    Handle<Button> pickupButton;           // "PickupButton", role "action"
    Handle<Button> pickupFurnitureButton;  // "PickupFurnitureButton", role "action"
};

BackpackUi BuildBackpackUi(SceneBuilder& b, const BackpackRefs& refs);

namespace village {

// The village area: the catalogue, the backpack on the on-foot interface and the
// starter items near the spawn. Needs the on-foot interface and the player rig.
BackpackUi BuildBackpack(SceneBuilder& b, Village& v);

}  // namespace village
}  // namespace kh
