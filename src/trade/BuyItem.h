#pragma once
// An item shop on a trigger volume around a counter. Walking in shows the open-shop
// button; the list shows every good with its icon and unit price; a stacking good is
// bought in a chosen quantity, a single one after a yes/no question. Room is checked
// first, then money, then the goods go into the backpack and the file is saved.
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

class BuyItem : public Component {
public:
    KH_COMPONENT(BuyItem)

    static constexpr float kMessageSeconds = 5;

    Handle<Inventory> inventory;
    std::vector<Handle<Item>> items;  // the goods, in display order
    float percentCost = 1;            // unit price = cost / percentCost, truncated
    Handle<SaveLoadInventory> saveInventory;
    Handle<Button> openShopButton;
    Handle<Object> shopPanel;  // the list, and the container of its goods buttons
    Handle<Button> closeButton;
    Handle<Object> buyItemButtonTemplate;
    Handle<Object> inventoryPanel;
    Handle<Object> buyPanel;
    Handle<Text> titleText;
    Handle<Text> descriptionText;
    Handle<Text> choiceText;
    Handle<Button> buyButton;
    Handle<Button> closeBuyButton;
    Handle<Slider> buySlider;
    Handle<Object> confirmationPanel;
    Handle<Text> confirmationText;
    Handle<Button> confirmYesButton;
    Handle<Button> confirmNoButton;
    Handle<ReturnItemTrigger> returnItem;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // The unit price of `good` in this shop.
    int FinalCost(const Item& good) const;

    void OpenShopPanel();
    void BuyItemDialog(int id, int maxAmount, int cost, const std::string& itemName);
    void ChangeValueSlider(int cost, const std::string& itemName);
    void ButtonClickBuy(int itemID, int cost);
    void ShowConfirmationDialog(int itemID, int cost, const std::string& itemName);
    void BuySingleItem(int itemID, int cost, const std::string& itemName);
    void ClearShop();
    void Clear();
    void ResetBuy();

private:
    Item* Good(int itemID) const;
    // A fresh copy of `good` holding `amount` units goes into the backpack.
    void Deliver(const Item& good, int amount);
    void HideConfirmation();
};

}  // namespace kh
