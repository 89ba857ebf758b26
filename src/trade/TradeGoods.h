#pragma once
// What the shop and both buyers share: counting and taking goods out of the backpack,
// the list of goods buttons, and the quantity slider.
#include <functional>
#include <memory>
#include <string>

namespace kh {

class Button;
class Inventory;
class Object;
class Slider;
class Sprite;
class Text;

class TradeGoods {
public:
    // Units of `itemID` over every slot. A stack holding zero or less (an edited file)
    // counts as nothing.
    static int GetTotalAmountOfItem(const Inventory& inventory, int itemID);
    // Takes up to `amountToRemove` units of `itemID`, slot by slot in order; an emptied
    // stack is destroyed and its slot reads empty at once, so a save in the same frame
    // lists only what is left. Returns how many units were taken.
    static int RemoveItemAmount(Inventory& inventory, int itemID, int amountToRemove);

    // Destroys every goods button in `list`.
    static void ClearList(Object& list);
    // A copy of `buttonTemplate` at the end of `list`, named `name`, showing `icon` in its
    // child "Icon" and `label` as its caption.
    static Button& AddGoodsButton(const Object& buttonTemplate, Object& list, std::string name,
                                  std::shared_ptr<const Sprite> icon, const std::string& label);

    // Sets a quantity slider in this order, each setter re-clamping the value.
    static void SetSlider(Slider& slider, float value, float minValue, float maxValue);
    // Shows a quantity panel afresh: the listeners of an earlier opening go first, so one
    // press acts once. `cancel` and `cancelled` may be none.
    static void OpenQuantityPanel(Object& panel, Slider& slider, Button& confirm, Button* cancel, float value,
                                  float minValue, float maxValue, std::function<void()> changed,
                                  std::function<void()> confirmed, std::function<void()> cancelled);
    // The sale panel shared by the buyers, back to closed: hidden, slider 0 / 1 / 2, no
    // sell or slider listeners, empty labels.
    static void ResetSalePanel(Object* sellPanel, Slider* sellSlider, Button* sellButton, Text* titleText,
                               Text* descriptionText, Text* choiceText);
};

}  // namespace kh
