// The village area: the market on the main street, a buyer of vegetables and a
// grandmother who buys apples.
#include <vector>

#include "inventory/Inventory.h"
#include "inventory/Item.h"
#include "inventory/ReturnItemTrigger.h"
#include "inventory/SaveLoadInventory.h"
#include "inventory/TestSave.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/village/BackpackUi.h"
#include "scenes/village/ShopPlace.h"
#include "scenes/village/ShopUi.h"
#include "scenes/village/TradeData.h"
#include "scenes/village/VillageScene.h"
#include "trade/SellItems.h"
#include "trade/SellerItems.h"

namespace kh::village {
namespace {

// Sets up two counters that buy from the player: one takes a list of goods through SellerItems,
// the other a single item through SellItems. Each function places its counter, then points the
// component at widgets in v.shops and at inventory objects in v.backpack. Both share the same sell
// panel, texts, slider and confirm button, so a change to that dialog affects both. The shop
// interface and the backpack must exist before BuildMarket runs.
void BuildVegetableBuyer(SceneBuilder& b, Village& v) {
    SceneNode place = BuildCounterPlace(b, kVegetableBuyer);
    const ShopUi& ui = v.shops;
    const BackpackUi& bag = v.backpack;
    auto& buyer = place.Add<SellerItems>();
    std::vector<Item*> goods;
    // The save component's items array is indexed by item id, so each id is used directly as a
    // position. The array has to be filled, in id order, before this loop.
    for (ItemId id : kVegetablesBought) goods.push_back(bag.save->items[size_t(id)].Get());
    b.Ref(buyer, "inventory", buyer.inventory, bag.inventory.Get());
    b.Ref(buyer, "items", buyer.items, goods);
    b.Ref(buyer, "saveInventory", buyer.saveInventory, bag.save.Get());
    b.Ref(buyer, "openSellerButton", buyer.openSellerButton, ui.openSellerButton.Get());
    b.Ref(buyer, "sellerPanel", buyer.sellerPanel, ui.sellerPanel.Get());
    b.Ref(buyer, "closeButton", buyer.closeButton, ui.closeSellerButton.Get());
    b.Ref(buyer, "openSellItemButtonTemplate", buyer.openSellItemButtonTemplate, ui.goodsButtonTemplate.Get());
    b.Ref(buyer, "inventoryPanel", buyer.inventoryPanel, bag.panel.Get());
    b.Ref(buyer, "sellPanel", buyer.sellPanel, ui.sell.panel.Get());
    b.Ref(buyer, "titleText", buyer.titleText, ui.sell.title.Get());
    b.Ref(buyer, "descriptionText", buyer.descriptionText, ui.sell.description.Get());
    b.Ref(buyer, "choiceText", buyer.choiceText, ui.sell.choice.Get());
    b.Ref(buyer, "sellButton", buyer.sellButton, ui.sell.confirm.Get());
    b.Ref(buyer, "closeSellButton", buyer.closeSellButton, ui.sell.cancel.Get());
    b.Ref(buyer, "sellSlider", buyer.sellSlider, ui.sell.slider.Get());
    // Whatever is in the hand goes back through the market's own volume behind the buyer.
    b.Ref(buyer, "returnItem", buyer.returnItem, BuildReturnVolume(b, v, place));
}

// One item needs no list of goods: the id, the price and the words for it are set straight on the
// component instead of being picked through a seller panel.
void BuildAppleBuyer(SceneBuilder& b, Village& v) {
    SceneNode place = BuildCounterPlace(b, kAppleBuyer);
    const ShopUi& ui = v.shops;
    const BackpackUi& bag = v.backpack;
    auto& buyer = place.Add<SellItems>();
    b.Ref(buyer, "sellPanel", buyer.sellPanel, ui.sell.panel.Get());
    b.Ref(buyer, "inventory", buyer.inventory, bag.inventory.Get());
    buyer.itemID = kApple;
    b.Ref(buyer, "titleText", buyer.titleText, ui.sell.title.Get());
    b.Ref(buyer, "descriptionText", buyer.descriptionText, ui.sell.description.Get());
    b.Ref(buyer, "choiceText", buyer.choiceText, ui.sell.choice.Get());
    b.Ref(buyer, "sellButton", buyer.sellButton, ui.sell.confirm.Get());
    b.Ref(buyer, "sellSlider", buyer.sellSlider, ui.sell.slider.Get());
    buyer.cost = kApplePrice;
    // Two plural forms, because Russian uses a different one after numbers such as five: "5
    // яблок", but "яблоки" on its own.
    buyer.whatSell = "яблоки";
    buyer.whatSells = "яблок";
    b.Ref(buyer, "saveInventory", buyer.saveInventory, bag.save.Get());
    b.Ref(buyer, "inventoryPanel", buyer.inventoryPanel, bag.panel.Get());
}

}  // namespace

void BuildMarket(SceneBuilder& b, Village& v) {
    BuildVegetableBuyer(b, v);
    BuildAppleBuyer(b, v);
}

}  // namespace kh::village
