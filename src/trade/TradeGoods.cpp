/*
 * Stateless helpers that act on the backpack, lists and widgets handed in by the caller. Counting
 * and removing match stacks by the same rule, so an amount within the count can be taken in full.
 * Opening a quantity panel attaches the caller's callbacks and resetting a sale panel drops them
 * again, which lets one set of widgets serve many openings.
 */
#include "trade/TradeGoods.h"

#include <algorithm>

#include "inventory/Inventory.h"
#include "inventory/Item.h"
#include "inventory/Slot.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace kh {

int TradeGoods::GetTotalAmountOfItem(const Inventory& inventory, int itemID) {
    int total = 0;
    for (const auto& slot : inventory.Slots())
        if (Item* stored = slot ? slot->StoredItem() : nullptr; stored && stored->itemID == itemID)
            total += std::max(stored->amountInStack, 0);
    return total;
}

int TradeGoods::RemoveItemAmount(Inventory& inventory, int itemID, int amountToRemove) {
    int remaining = amountToRemove;
    for (const auto& slot : inventory.Slots()) {
        if (remaining <= 0) break;
        Item* stored = slot ? slot->StoredItem() : nullptr;
        if (!stored || stored->itemID != itemID) continue;
        // A stack of zero or less has size 0 here, so it falls into the destroying branch when it
        // is met: it is cleared away without adding to the units taken.
        const int size = std::max(stored->amountInStack, 0);
        // The comparison is strict so that a stack used up exactly is destroyed instead of staying
        // at 0. Taking 10 from stacks of 6 and 8 destroys the first, leaves 4 to take, and cuts
        // the second to 4.
        if (remaining < size) {
            stored->amountInStack -= remaining;
            remaining = 0;
        } else {
            inventory.GetWorld().Destroy(&stored->GetObject());
            slot->slotsItem.Reset();
            remaining -= size;
        }
    }
    // Asking for 10 with 7 carried leaves 3 open and returns 7; a negative request returns 0.
    return std::max(amountToRemove, 0) - std::max(remaining, 0);
}

void TradeGoods::ClearList(Object& list) {
    // Counting upwards relies on Destroy leaving the children attached during the loop; if they
    // were detached at once, every second one would be skipped.
    for (int i = 0; i < list.ChildCount(); ++i) list.GetWorld().Destroy(list.GetChild(i));
}

Button& TradeGoods::AddGoodsButton(const Object& buttonTemplate, Object& list, std::string name,
                                   std::shared_ptr<const Sprite> icon, const std::string& label) {
    Object& copy = list.GetWorld().Instantiate(buttonTemplate, &list);
    copy.SetName(std::move(name));
    copy.SetActive(true);
    if (Object* iconObject = copy.Find("Icon"))
        if (auto* image = iconObject->GetComponent<Image>()) image->sprite = std::move(icon);
    Button* button = copy.GetComponent<Button>();
    if (!button) button = &copy.AddComponent<Button>();
    button->SetCaption(label);
    return *button;
}

void TradeGoods::SetSlider(Slider& slider, float value, float minValue, float maxValue) {
    // The value first meets the limits left from the previous use, so it may not end up as passed;
    // code that needs the amount should read it back from the slider.
    slider.SetValue(value);
    slider.SetMinValue(minValue);
    slider.SetMaxValue(maxValue);
}

void TradeGoods::OpenQuantityPanel(Object& panel, Slider& slider, Button& confirm, Button* cancel, float value,
                                   float minValue, float maxValue, std::function<void()> changed,
                                   std::function<void()> confirmed, std::function<void()> cancelled) {
    // Old listeners go before the slider is moved, and the new one is attached after it, so
    // neither hears the setup. The caller therefore writes its first description itself.
    slider.onValueChanged.RemoveAllListeners();
    confirm.onClick.RemoveAllListeners();
    if (cancel) cancel->onClick.RemoveAllListeners();
    panel.SetActive(true);
    SetSlider(slider, value, minValue, maxValue);
    slider.onValueChanged.AddListener([changed = std::move(changed)](float) { changed(); });
    confirm.onClick.AddListener(std::move(confirmed));
    if (cancel && cancelled) cancel->onClick.AddListener(std::move(cancelled));
}

void TradeGoods::ResetSalePanel(Object* sellPanel, Slider* sellSlider, Button* sellButton, Text* titleText,
                                Text* descriptionText, Text* choiceText) {
    if (sellPanel) sellPanel->SetActive(false);
    if (sellSlider) {
        SetSlider(*sellSlider, 0, 1, 2);
        sellSlider->onValueChanged.RemoveAllListeners();
    }
    if (sellButton) sellButton->onClick.RemoveAllListeners();
    // Labels are cleared last, since moving the slider above can still run a change listener that
    // writes the description.
    for (Text* label : {titleText, descriptionText, choiceText})
        if (label) label->text.clear();
}

}  // namespace kh
