#pragma once
// A buyer of one kind of goods: the sale panel opens as soon as the player walks in
// with at least 10 units; the slider starts at 5.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Button;
class Collider;
class Inventory;
class Object;
class SaveLoadInventory;
class Slider;
class Text;

class SellItems : public Component {
public:
    KH_COMPONENT(SellItems)

    Handle<Object> sellPanel;
    Handle<Inventory> inventory;
    int itemID = 0;
    Handle<Text> titleText;
    Handle<Text> descriptionText;
    Handle<Text> choiceText;
    Handle<Button> sellButton;
    Handle<Slider> sellSlider;
    int cost = 0;          // unit price
    std::string whatSell;   // after "Продать "
    std::string whatSells;  // in the other sentences
    Handle<SaveLoadInventory> saveInventory;
    Handle<Object> inventoryPanel;
    int totalAmount = 0;  // units carried when the player came in

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    int GetTotalAmountOfItem(int id) const;
    // How many units were taken.
    int RemoveItemAmount(int id, int amountToRemove);

    void Sell();
    void ResetSell();

private:
    void OpenSalePanel();
    void RefreshDescription();
    void Leave();
    void SitInCar();
    bool playerInside_ = false;
};

}  // namespace kh
