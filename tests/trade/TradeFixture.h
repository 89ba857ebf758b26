/*
 * Gives the trade tests a fresh world, a temporary store and a data folder for each test. SetUp
 * redirects the files first, then adds the input, UI and physics systems, builds the scene and
 * runs one frame. Tests put goods into slots, deliver trigger events by hand, press buttons by
 * name, and compare the message, the balance and the saved file. Build works from the bottom up,
 * since the backpack needs the player and the canvas, the shop interface needs the backpack, and
 * the traders need both. TearDown drops the world before it resets the shared static state.
 */
#pragma once
// A small scene around the real backpack and the real shop interface: a player with a
// camera and hold point, messages and money, one shop, one list buyer and one
// single-good buyer, all wired as the village wires them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "inventory/Inventory.h"
#include "inventory/Item.h"
#include "inventory/ReturnItemTrigger.h"
#include "inventory/SaveLoadInventory.h"
#include "inventory/Slot.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/storage/Files.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "player/MessageManager.h"
#include "player/MoneyManager.h"
#include "player/PlayerController.h"
#include "player/TempStore.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/BackpackUi.h"
#include "scenes/village/ShopUi.h"
#include "trade/BuyItem.h"
#include "trade/SellItems.h"
#include "trade/SellerItems.h"

namespace kh::test {

// The value serves both as the item id and as the index into catalogue_, so the order here must
// match the list in Build. kGoodCount stays last.
enum Good : int { kBread = 0, kKit, kRadish, kApple, kStone, kGoodCount };

class TradeTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    void SetUp() override {
        Log::SetQuiet(true);
        // The folder of the temporary store also takes the backpack file, which keeps a test's
        // files together.
        dir_ = store_.Path().substr(0, store_.Path().rfind('/'));
        Files::SetDataDirectory(dir_);
        world_ = std::make_unique<World>();
        // The systems are in place before the scene is built, so components can rely on them from
        // their first frame.
        world_->AddSystem<InputSystem>();
        world_->AddSystem<UiSystem>();
        world_->AddSystem<PhysicsWorld>();
        world_->BuildScene("TradeTest", [this](World& w) { Build(w); });
        Frames(1);
    }
    void TearDown() override {
        // The world goes first, while the data directory still points at the temporary folder, so
        // a component that writes on its way out does not reach the real one.
        world_.reset();
        // This flag is static and would otherwise stay frozen for the next test.
        PlayerController::stopRotate = false;
        Files::SetDataDirectory("");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world_->Frame(kFrame);
    }

    Item& Template(int id) { return *catalogue_[size_t(id)]; }
    Slot& SlotAt(int i) { return *bag_.inventory->slots[size_t(i)]; }
    // Copies the template under the slot, sets the amount and then stores the copy. The amount is
    // taken as given, even a negative one or one above the stack size, which lets tests imitate a
    // damaged file. Choose an empty slot, as nothing here checks for an item already in it.
    Item& Put(int slot, int id, int amount) {
        Object& copy = world_->Instantiate(Template(id).GetObject(), &SlotAt(slot).GetObject());
        Item& item = *copy.GetComponent<Item>();
        item.amountInStack = amount;
        SlotAt(slot).Store(item);
        return item;
    }
    // Returns the raw text of the backpack file, so tests compare the exact JSON, including the
    // order of its entries.
    std::string FileText() const {
        std::string text;
        Files::ReadAllText(dir_ + "/DataInventory.json", text);
        return text;
    }
    // A hidden panel gives an empty string even if the text still holds an old message, so tests
    // see what the player would see.
    std::string Message() const { return messagePanel_->ActiveSelf() ? messageText_->text : std::string(); }
    // Calls the enter handler on every component of the object directly, without moving the player
    // or running physics. The event therefore arrives at once, before the next frame.
    void SendEnter(Component& volume) {
        for (int i = 0; i < volume.GetObject().ComponentCount(); ++i)
            volume.GetObject().GetComponentAt(i)->OnTriggerEnter(*playerCollider_);
    }
    void SendExit(Component& volume) {
        for (int i = 0; i < volume.GetObject().ComponentCount(); ++i)
            volume.GetObject().GetComponentAt(i)->OnTriggerExit(*playerCollider_);
    }
    Button& Named(const std::string& name) {
        Object* o = world_->FindByPath(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->GetComponent<Button>();
    }
    // A failed assertion leaves this helper but not the calling test, which goes on with its next
    // line. The two frames afterwards let the results of the press settle, such as replaced list
    // buttons.
    void Click(const std::string& name) {
        std::string error;
        ASSERT_TRUE(UiSystem::Current()->Click(name, error)) << error;
        Frames(2);
    }

    // Declared first, so the store is constructed before the other members and destroyed after
    // them.
    TempStore store_;
    std::string dir_;
    std::unique_ptr<World> world_;
    // Plain pointers to the templates, indexed by Good; the vector does not own the items.
    std::vector<Item*> catalogue_;
    BackpackUi bag_;
    ShopUi shops_;
    Handle<BuyItem> shop_;
    Handle<SellerItems> seller_;
    Handle<SellItems> apples_;
    Handle<PlayerController> controller_;
    Handle<Collider> playerCollider_;
    Handle<Object> messagePanel_;
    Handle<Text> messageText_;

private:
    Item& MakeTemplate(World& w, int id, const char* name, int maxStack, int cost) {
        Object& o = w.CreateTemplate(name);
        o.AddComponent<BoxCollider>().size = {0.2f, 0.2f, 0.2f};
        o.AddComponent<Rigidbody>();
        auto& item = o.AddComponent<Item>();
        item.itemID = id;
        item.maxStackSize = maxStack;
        item.cost = cost;
        item.itemName = name;
        // Comes last, when the collider, the body and the item data are already in place.
        item.MakeStored();
        return item;
    }

    void Build(World& w) {
        SceneBuilder b(w);
        // The position in this list has to equal the id, because Template uses the id as an index.
        // Bread stacks to 20 and the kit to 1, which decides between the slider and the yes/no
        // question in the shop.
        catalogue_ = {&MakeTemplate(w, kBread, "Хлеб", 20, 60), &MakeTemplate(w, kKit, "Аптечка", 1, 400),
                      &MakeTemplate(w, kRadish, "Редис", 100, 25), &MakeTemplate(w, kApple, "Яблоко", 100, 15),
                      &MakeTemplate(w, kStone, "Камень", 1, 1)};
        SceneNode body = b.Root("Player").Tag("Player");
        playerCollider_ = &body.Add<BoxCollider>();
        controller_ = &body.Add<PlayerController>();
        SceneNode eye = body.Child("MainCamera").Tag("MainCamera").At({0, 1.6f, 0});
        eye.Add<Camera>();
        Object& hold = eye.Child("HoldPoint").At({0.35f, -0.35f, 0.8f}).Obj();

        SceneNode canvas = b.Root("OnFootUi");
        canvas.Add<Canvas>();
        SceneNode panel = canvas.Child("MessagePanel");
        panel.Add<RectTransform>();
        SceneNode text = panel.Child("MessageText");
        text.Add<RectTransform>();
        messageText_ = &text.Add<Text>();
        // The message panel starts hidden, so Message() is empty until a message is shown.
        panel.Inactive();
        messagePanel_ = &panel.Obj();
        SceneNode managers = b.Root("Managers");
        auto& messages = managers.Add<MessageManager>();
        messages.messagePanel = &panel.Obj();
        messages.messageText = messageText_;
        managers.Add<MoneyManager>();

        bag_ = BuildBackpackUi(b, BackpackRefs{canvas, &hold, &body.Obj(), catalogue_});
        // Needs the backpack's manager, so it has to follow the line above.
        shops_ = BuildShopUi(b, canvas.Obj(), *bag_.manager);
        auto& returner = b.Root("Door").Add<ReturnItemTrigger>();

        auto& shop = b.Root("Shop").Add<BuyItem>();
        shop.inventory = bag_.inventory;
        // The order gives the button names: bread becomes Good0 and the kit Good1.
        shop.items = {&Template(kBread), &Template(kKit)};
        shop.saveInventory = bag_.save;
        shop.openShopButton = shops_.openShopButton;
        shop.shopPanel = shops_.shopPanel;
        shop.closeButton = shops_.closeShopButton;
        shop.buyItemButtonTemplate = shops_.goodsButtonTemplate;
        shop.inventoryPanel = bag_.panel;
        shop.buyPanel = shops_.buy.panel;
        shop.titleText = shops_.buy.title;
        shop.descriptionText = shops_.buy.description;
        shop.choiceText = shops_.buy.choice;
        shop.buyButton = shops_.buy.confirm;
        shop.closeBuyButton = shops_.buy.cancel;
        shop.buySlider = shops_.buy.slider;
        shop.confirmationPanel = shops_.confirmationPanel;
        shop.confirmationText = shops_.confirmationText;
        shop.confirmYesButton = shops_.confirmYesButton;
        shop.confirmNoButton = shops_.confirmNoButton;
        shop.returnItem = &returner;
        shop_ = &shop;

        auto& seller = b.Root("Seller").Add<SellerItems>();
        seller.inventory = bag_.inventory;
        // No price is set for this buyer; the 25 in its list matches the cost of the radish
        // template.
        seller.items = {&Template(kRadish)};
        seller.saveInventory = bag_.save;
        seller.openSellerButton = shops_.openSellerButton;
        seller.sellerPanel = shops_.sellerPanel;
        seller.closeButton = shops_.closeSellerButton;
        seller.openSellItemButtonTemplate = shops_.goodsButtonTemplate;
        seller.inventoryPanel = bag_.panel;
        // The list buyer and the apple buyer share this panel, its slider and its confirm button.
        // A test that uses both is therefore working with the same widgets.
        seller.sellPanel = shops_.sell.panel;
        seller.titleText = shops_.sell.title;
        seller.descriptionText = shops_.sell.description;
        seller.choiceText = shops_.sell.choice;
        seller.sellButton = shops_.sell.confirm;
        seller.closeSellButton = shops_.sell.cancel;
        seller.sellSlider = shops_.sell.slider;
        seller.returnItem = &returner;
        seller_ = &seller;

        auto& apples = b.Root("Granny").Add<SellItems>();
        apples.sellPanel = shops_.sell.panel;
        apples.inventory = bag_.inventory;
        apples.itemID = kApple;
        apples.titleText = shops_.sell.title;
        apples.descriptionText = shops_.sell.description;
        apples.choiceText = shops_.sell.choice;
        apples.sellButton = shops_.sell.confirm;
        apples.sellSlider = shops_.sell.slider;
        // Differs from the apple's item cost of 15 on purpose for the tests: a sale priced from
        // the wrong source gives a different sum.
        apples.cost = 12;
        apples.whatSell = "яблоки";
        apples.whatSells = "яблок";
        apples.saveInventory = bag_.save;
        apples.inventoryPanel = bag_.panel;
        apples_ = &apples;
    }
};

}  // namespace kh::test
