#pragma once
// A buyer of several kinds of goods: an open-buyer button, a list of the goods it buys
// with the count the player carries, and a quantity panel. A sale needs at least 10
// units; the slider starts at 5.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Button;
class Collider;
class Inventory;
class Item;
class Object;
class ReturnItemTrigger;
class SaveLoadInventory;
class Slider;
class Text;

class SellerItems : public Component {
public:
    KH_COMPONENT(SellerItems)

    static constexpr int kMinimumSale = 10;
    static constexpr float kSliderStart = 5;

    Handle<Inventory> inventory;
    std::vector<Handle<Item>> items;  // the goods bought; each one's cost is the price paid
    Handle<SaveLoadInventory> saveInventory;
    Handle<Button> openSellerButton;
    Handle<Object> sellerPanel;  // the list, and the container of its goods buttons
    Handle<Button> closeButton;
    Handle<Object> openSellItemButtonTemplate;
    Handle<Object> inventoryPanel;
    Handle<Object> sellPanel;
    Handle<Text> titleText;
    Handle<Text> descriptionText;
    Handle<Text> choiceText;
    Handle<Button> sellButton;
    Handle<Button> closeSellButton;
    Handle<Slider> sellSlider;
    Handle<ReturnItemTrigger> returnItem;

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void openSellerPanel();
    void SellItem(int id, int totalAmount, int cost, const std::string& itemName);
    void Sell(int id, int cost);
    void ClearShop();
    void Clear();
    void ResetSell();

private:
    void RefreshDescription(int cost, const std::string& itemName);
    void ReleaseLook();
};

}  // namespace kh
