/*
 * Sells one kind of goods straight from a trigger volume. Entering counts the carried units and
 * leads either to a refusal message or to the quantity panel, whose button ends in Sell; that
 * counts again, removes the units, pays, saves and closes the panel. Walking out and sitting in a
 * car both go through Leave, which lowers the inside flag and strips the panel of its listeners.
 */
#include "trade/SellItems.h"

#include "inventory/Inventory.h"
#include "inventory/SaveLoadInventory.h"
#include "platform/core/Ledger.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFeedback.h"
#include "platform/util/Format.h"
#include "player/MessageManager.h"
#include "player/MoneyManager.h"
#include "trade/SellerItems.h"
#include "trade/TradeGoods.h"
#include "vehicles/GetInCar.h"

namespace kh {

void SellItems::OnEnable() { GetInCar::actionSit.Add(this, &SellItems::SitInCar); }
void SellItems::OnDisable() { GetInCar::actionSit.Remove(this, &SellItems::SitInCar); }

void SellItems::SitInCar() {
    // Only the buyer the player stood at says goodbye.
    if (playerInside_) Leave();
}

int SellItems::GetTotalAmountOfItem(int id) const {
    return inventory ? TradeGoods::GetTotalAmountOfItem(*inventory, id) : 0;
}

int SellItems::RemoveItemAmount(int id, int amountToRemove) {
    return inventory ? TradeGoods::RemoveItemAmount(*inventory, id, amountToRemove) : 0;
}

void SellItems::OnTriggerEnter(Collider& other) {
    if (inventory) inventory->CloseInventory();
    totalAmount = GetTotalAmountOfItem(itemID);
    if (!other.GetObject().CompareTag("Player")) return;
    playerInside_ = true;
    // With a minimum of 10, carrying 0 gives the first message, 1 to 9 the second, and 10 or more
    // opens the panel.
    if (totalAmount == 0)
        MessageManager::DisplayStaticMessage("У меня нет " + whatSells, 3);
    else if (totalAmount < SellerItems::kMinimumSale)
        MessageManager::DisplayStaticMessage("Нужно собрать побольше " + whatSells, 5);
    else
        OpenSalePanel();
}

void SellItems::OnTriggerExit(Collider& other) {
    if (other.GetObject().CompareTag("Player")) Leave();
}

void SellItems::Leave() {
    playerInside_ = false;
    ResetSell();
    MessageManager::DisplayStaticMessage("До встречи!", 2);
}

void SellItems::OpenSalePanel() {
    if (!sellPanel || !sellSlider || !sellButton) return;
    // The listeners are stored in the slider and button, so they hold a handle and test it on each
    // call instead of relying on this component still being there.
    Handle<SellItems> self(this);
    // The start value is also the lower limit and the count is the upper one: 23 carried units
    // give a slider from 5 to 23. The minimum sale checked on entry keeps the upper limit above
    // the lower.
    TradeGoods::OpenQuantityPanel(
        *sellPanel, *sellSlider, *sellButton, nullptr, SellerItems::kSliderStart, SellerItems::kSliderStart,
        float(totalAmount),
        [self] {
            if (self) self->RefreshDescription();
        },
        [self] {
            if (self) self->Sell();
        },
        nullptr);
    if (titleText) titleText->text = "Продать " + whatSell;
    if (choiceText) choiceText->text = "Выберете сколько хотите продать " + whatSells;
    RefreshDescription();
}

void SellItems::RefreshDescription() {
    if (!descriptionText || !sellSlider) return;
    // The fraction is cut off here exactly as in Sell, so the price shown is the price paid: a
    // slider at 7.9 means 7 units in both.
    const int amount = int(sellSlider->Value());
    descriptionText->text = Format("Вы хотите продать {0} {1} за {2} Руб.?", amount, whatSells, amount * cost);
}

void SellItems::Sell() {
    const int amount = sellSlider ? int(sellSlider->Value()) : 0;
    // Counted again now: units thrown away since the player came in are not paid for.
    if (GetTotalAmountOfItem(itemID) < amount) {
        MessageManager::DisplayStaticMessage("Недостаточно " + whatSells + " в инвентаре", 5);
    } else {
        // Ledger, payment and message all follow the units really taken. Selling 12 at a cost of
        // 30 records -12 and pays 360.
        const int sold = RemoveItemAmount(itemID, amount);
        Ledger::Items(itemID, -sold, "sale");
        MoneyManager::AddMoneyWithBackpack(sold * cost);
        UiFeedback::Play(Feedback::Payment);
        MessageManager::DisplayStaticMessage(Format("{0} {1} было продано, заработано {2} Руб.", sold, whatSells, sold * cost),
                                             5);
        if (saveInventory) saveInventory->Save();
    }
    // Both outcomes close the panel; walking in again is what reopens it, with a new count.
    ResetSell();
}

void SellItems::ResetSell() {
    TradeGoods::ResetSalePanel(sellPanel.Get(), sellSlider.Get(), sellButton.Get(), titleText.Get(),
                               descriptionText.Get(), choiceText.Get());
}

}  // namespace kh
