/*
 * Builds a playable building site in code and gives tests the player's moves on it. A test may
 * first change the plain fields, then calls Load, which creates the scene, fills the handles and
 * runs two frames. After that Buy puts material in the zone through the shop, Take picks it up and
 * Install sets it into the module. Each move ends by running frames so that the components can
 * react. One action button serves both taking and installing, so what it does depends on where the
 * camera looks.
 */
#pragma once
// A small building site: a camera with the hold point at eye height, a delivery zone
// straight ahead (3 m) with its picker and the stand that fills it, and a module of
// elements to the right (looked at by turning 45°), with the managers, the action
// button and the put-back button.
#include <gtest/gtest.h>

#include "Eye.h"
#include "construction/BuildingManager3.h"
#include "construction/ButtonShowMaterial.h"
#include "construction/ConstructionSceneResets.h"
#include "construction/MaterialPicker2.h"
#include "construction/ShopManager.h"
#include "construction/ShowButtonBuilding3.h"
#include "construction/StatusBuilding.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "player/ManagerScene.h"
#include "player/MyObjectTag.h"
#include "player/PlayerSceneResets.h"
#include "player/TempStore.h"

namespace kh::test {

// Directions for Aim, as camera yaw: 0 degrees for the zone, 45 for the elements, and 180, which
// faces away from both.
enum class Look { Zone, Element, Away };

struct Site : ::testing::Test {
    TempStore store;
    World world;
    // Initialised from world, so it has to stay declared after it. The store is declared before
    // both and therefore outlives them.
    PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();
    ManagerScene managers;
    // These handles are assigned while Load builds the scene, so the moves below can't be used
    // before it.
    Handle<Object> camera, hold, zone, module, unitTemplate, handTemplate, done;
    Handle<ShopManager> shop;
    Handle<Button> action, replace;
    std::shared_ptr<Material> ghost = Material::Create("Ghost");
    std::shared_ptr<Material> solid = Material::Create("Solid");
    // Read while Load builds the scene, as are zoneBox and numberModules, so a test has to change
    // them before that call.
    int elementCount = 3;
    Vec3 zoneBox{2.02f, 1.02f, 2.02f};  // four 1 m cells a layer... of one layer
    int numberModules = 18;

    // Load is left to the test, which gives it room to change the fields or the stored preferences
    // first.
    void SetUp() override { RegisterPlayerSceneResets(); }

    static Button& MakeButton(World&, Object& canvas, const char* name) {
        Button& b = UiBuilder::CreateButton(canvas, name, "");
        // Starts hidden, so a button found active in a test has been switched on by a component.
        b.GetObject().SetActive(false);
        return b;
    }

    void Load() {
        world.BuildScene("site", [&](World& w) {
            RegisterConstructionSceneResets();
            managers.Build(w);
            // The canvas is reached through the panel that the managers build, so they have to
            // come first.
            Object& canvas = *managers.panel->Parent();
            action = &MakeButton(w, canvas, "ActionButton");
            replace = &MakeButton(w, canvas, "ReturnMaterialButton");

            // Has to run before the picker and the two watchers are set up, because they take
            // their hold point from here.
            MakeEye(w, camera, hold);

            Object& unit = w.CreateTemplate("Unit");
            unit.AddComponent<MeshRenderer>(Primitives::Box({1, 1, 1}), solid);
            unitTemplate = &unit;
            Object& hand = w.CreateTemplate("Hand");
            hand.SetTag("BuildingMaterial");
            // The same material tag stands on the hand piece, the zone, the picker, the elements
            // and the module, and it is also the sale item's save key. A change in one place has
            // to be made in the others too.
            hand.AddComponent<MyObjectTag>().objectTag = "Mat_Block";
            handTemplate = &hand;

            Object& z = w.CreateObject("Zone");
            z.SetTag("MatBox");
            z.SetPosition({0, 0.5f, 3});
            z.AddComponent<BoxCollider>().size = zoneBox;
            z.AddComponent<MyObjectTag>().objectTag = "Mat_Block";
            zone = &z;

            Object& stand = w.CreateObject("Stand");
            auto& s = stand.AddComponent<ShopManager>();
            MaterialsForSale item;
            item.unitTemplate = &unit;
            item.name = "Бетонные блоки";
            item.cost = 400;
            // The stock limit: Buy subtracts the amount already bought from it.
            item.count = 6;
            // Ties the sale to the zone, the same object that carries the picker, so bought units
            // can be taken from where they land.
            item.upload = &z;
            item.saveKey = "Mat_Block";
            s.forSale.push_back(item);
            Object& shopPanel = UiBuilder::CreateElement(canvas, "ShopPanel").GetObject();
            s.shopPanel = &shopPanel;
            s.parentPanel = &UiBuilder::CreateElement(shopPanel, "List").GetObject();
            Object& entry = w.CreateTemplate("Entry");
            UiBuilder::CreateButton(entry, "EntryButton", "");
            s.buyItemButtonTemplate = &entry;
            Object& dialog = UiBuilder::CreateElement(shopPanel, "BuyPanel").GetObject();
            s.buyPanel = &dialog;
            s.titleText = &UiBuilder::CreateText(dialog, "Title", "");
            s.descriptionText = &UiBuilder::CreateText(dialog, "Description", "");
            s.choiceText = &UiBuilder::CreateText(dialog, "Choice", "");
            s.buyButton = &UiBuilder::CreateButton(dialog, "Buy", "КУПИТЬ");
            s.closeBuyButton = &UiBuilder::CreateButton(dialog, "Cancel", "ОТМЕНА");
            s.buySlider = &UiBuilder::CreateSlider(dialog, "Slider", 1, 1, true);
            s.shopButtonCar = &MakeButton(w, canvas, "ShopButton");
            shop = &s;

            auto& picker = z.AddComponent<MaterialPicker2>();
            picker.materialHold = hold;
            // The picker here and the two watchers below share this button. Its caption tells
            // which of them is offering something, and Install relies on that.
            picker.universalButton = action;
            picker.replaceMat = replace;
            picker.handTemplate = &hand;
            picker.myTag = "Mat_Block";
            picker.shop = &s;
            picker.itemName = "Бетонные блоки";

            auto& show = w.CreateObject("MaterialButton").AddComponent<ButtonShowMaterial>();
            show.materialHold = hold;
            show.universalButton = action;
            auto& watcher = w.CreateObject("BuildingButton").AddComponent<ShowButtonBuilding3>();
            watcher.materialHold = hold;
            watcher.universalButton = action;
            watcher.material = ghost;

            Object& finished = w.CreateObject("Done");
            // The finished stage starts hidden; the module refers to it as its completed object.
            finished.SetActive(false);
            done = &finished;
            Object& m = w.CreateObject("M01");
            auto& manager = m.AddComponent<BuildingManager3>();
            for (int i = 0; i < elementCount; ++i) {
                Object& e = w.CreateObject("E0" + std::to_string(i), &m);
                // The elements share one spot, with x equal to z, which is what puts them at 45
                // degrees from the eye. Whichever element is due next, the same aim finds it.
                e.SetPosition({3, 1, 3});
                e.AddComponent<MeshRenderer>(Primitives::Box({1, 1, 1}), solid);
                e.AddComponent<BoxCollider>();
                e.AddComponent<MyObjectTag>().objectTag = "Mat_Block";
                // Elements start inactive, as parts that are still to be installed.
                e.SetActive(false);
                manager.constructionElements.push_back(&e);
            }
            manager.materialHold = hold;
            manager.completedObject = &finished;
            manager.saveKey = "House_M01";
            manager.constructionMaterial = solid;
            manager.transparentMaterial = ghost;
            manager.myTag = "Mat_Block";
            manager.numberModules = numberModules;
            module = &m;
            w.CreateObject("HouseStatus").AddComponent<StatusBuilding>();
        });
        Frames(2);
    }

    // A frame is 0.02 s, so 50 frames make one second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(0.02f);
    }
    void Aim(Look look) {
        float yaw = look == Look::Zone ? 0 : look == Look::Element ? 45 : 180;
        camera->SetRotation(Quat::Euler(0, yaw, 0));
        // The buttons follow the view during frames, so a turn has no effect on them until some
        // have run.
        Frames(2);
    }
    // Counts the zone's active children; a unit that is merely deactivated no longer counts as
    // lying there.
    int Lying() const {
        int n = 0;
        for (int i = 0; i < zone->ChildCount(); ++i) n += zone->GetChild(i)->ActiveSelf() ? 1 : 0;
        return n;
    }
    void Take() {
        Aim(Look::Zone);
        // A failed ASSERT leaves this helper but not the calling test, which goes on unless it
        // checks for a fatal failure itself. The same holds for Install.
        ASSERT_TRUE(action->GetObject().ActiveSelf());
        action->Click();
        Frames(2);
    }
    void Install() {
        Aim(Look::Element);
        ASSERT_TRUE(action->GetObject().ActiveSelf());
        // An active button alone doesn't prove that installing is on offer, since taking uses the
        // same one.
        ASSERT_EQ(action->Caption()->text, "УСТАНОВИТЬ");
        action->Click();
        Frames(3);
    }
    // Opens the dialog for the one material and buys the slider's amount.
    void Buy(int amount) {
        shop->OpenShopPanelCar();
        // Passes on what is left to sell: with 2 of the 6 already bought it is 4. The slider is
        // set after the dialog opens and before the purchase, which takes its amount from it.
        shop->BuyItemDialog(0, shop->forSale[0].count - PreferenceStore::GetInt("Mat_Block_bought"));
        shop->buySlider->SetValue(float(amount));
        shop->ButtonClickBuy(0);
        Frames(1);
    }
};

}  // namespace kh::test
