/*
 * Buys several kinds of goods through a list and then a quantity panel. Entering the trigger shows
 * the open button, which builds the list; a goods button either refuses or opens the quantity
 * panel, and its confirm button leads to Sell. After each attempt the panel is reset and the list
 * rebuilt from the backpack. Leaving the trigger or sitting in a car takes everything down through
 * ClearShop.
 */
#include "trade/SellerItems.h"

#include "inventory/Inventory.h"
#include "inventory/Item.h"
#include "inventory/ReturnItemTrigger.h"
#include "inventory/SaveLoadInventory.h"
#include "platform/base/Log.h"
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
#include "player/PlayerController.h"
#include "trade/TradeGoods.h"
#include "vehicles/GetInCar.h"

namespace kh {
namespace {

constexpr float kMessageSeconds = 5;

}  // namespace

// The sit event reaches each enabled component of this type, not just the one in use, so ClearShop
// has to work when nothing is open.
void SellerItems::OnEnable() { GetInCar::actionSit.Add(this, &SellerItems::ClearShop); }
void SellerItems::OnDisable() { GetInCar::actionSit.Remove(this, &SellerItems::ClearShop); }

void SellerItems::OnTriggerEnter(Collider& other) {
    if (!other.GetObject().CompareTag("Player")) return;
    if (inventory) inventory->CloseInventory();
    if (!openSellerButton) return;
    // Removing before adding keeps a single listener when the player enters twice without an exit
    // in between; two would build the list twice per press.
    openSellerButton->onClick.RemoveListener(this, &SellerItems::openSellerPanel);
    openSellerButton->onClick.AddListener(this, &SellerItems::openSellerPanel);
    openSellerButton->GetObject().SetActive(true);
}

void SellerItems::OnTriggerExit(Collider& other) {
    if (other.GetObject().CompareTag("Player")) ClearShop();
}

void SellerItems::openSellerPanel() {
    // This comes before the stock is counted below, so whatever it changes in the slots is already
    // part of the counts.
    if (returnItem)
        returnItem->Return();
    else
        Log::Warning("SellerItems on \"" + GetObject().Name() + "\": no returnItem; the held item stays in the hand.");
    if (!sellerPanel || !openSellItemButtonTemplate || !inventory) {
        Log::Warning("SellerItems on \"" + GetObject().Name() + "\": no list, goods button template or backpack.");
        return;
    }
    TradeGoods::ClearList(*sellerPanel);
    int index = 0;
    for (const Handle<Item>& entry : items) {
        const Item* good = entry.Get();
        if (!good) {
            Log::Warning("SellerItems on \"" + GetObject().Name() + "\": an empty entry in items is skipped.");
            // The index does not advance for a skipped entry, so the button names stay
            // consecutive: a gap between two goods still gives SellGood0 and SellGood1.
            continue;
        }
        const int count = TradeGoods::GetTotalAmountOfItem(*inventory, good->itemID);
        Button& button = TradeGoods::AddGoodsButton(*openSellItemButtonTemplate, *sellerPanel,
                                                    "SellGood" + std::to_string(index++), good->itemSprite,
                                                    Format("{0} - цена за шт. {1}", good->itemName, good->cost));
        // The button keeps plain copies of the id, count, cost and name, so a press does not touch
        // the Item entry. The count is a snapshot from the moment the list was built, good enough
        // for choosing a branch but not for paying; Sell counts afresh.
        button.onClick.AddListener([self = Handle<SellerItems>(this), id = good->itemID, count, cost = good->cost,
                                    name = good->itemName] {
            if (!self) return;
            if (count == 0) {
                MessageManager::DisplayStaticMessage("У меня нет этого с собой", kMessageSeconds);
                // Clear hides the list but leaves the open button and its listener in place, so
                // the player can open the list again without leaving the trigger.
                self->Clear();
            } else if (count < kMinimumSale) {
                MessageManager::DisplayStaticMessage("Нужно набрать побольше, хотябы 10.", kMessageSeconds);
                self->Clear();
            } else {
                self->SellItem(id, count, cost, name);
            }
        });
    }
    sellerPanel->SetActive(true);
    if (closeButton) closeButton->GetObject().SetActive(true);
}

// The count becomes the upper limit of the slider, so it must not be below kSliderStart; the goods
// button ensures this by calling only from kMinimumSale upwards.
void SellerItems::SellItem(int id, int totalAmount, int cost, const std::string& itemName) {
    if (!sellPanel || !sellSlider || !sellButton) return;
    Handle<SellerItems> self(this);
    TradeGoods::OpenQuantityPanel(
        *sellPanel, *sellSlider, *sellButton, closeSellButton.Get(), kSliderStart, kSliderStart, float(totalAmount),
        [self, cost, itemName] {
            if (self) self->RefreshDescription(cost, itemName);
        },
        [self, id, cost] {
            if (self) self->Sell(id, cost);
        },
        [self] {
            if (self) self->ResetSell();
        });
    if (titleText) titleText->text = "Продать (" + itemName + ")";
    if (choiceText) choiceText->text = "Выберете сколько хотите продать";
    // The slider was set before its change listener was attached, so the first text has to be
    // written by hand.
    RefreshDescription(cost, itemName);
}

void SellerItems::RefreshDescription(int cost, const std::string& itemName) {
    if (!descriptionText || !sellSlider) return;
    const int amount = int(sellSlider->Value());
    descriptionText->text = Format("Вы хотите продать {0} ({1}) за {2} Руб.?", amount, itemName, amount * cost);
}

void SellerItems::Sell(int id, int cost) {
    const int amount = sellSlider ? int(sellSlider->Value()) : 0;
    // Counted again now: units thrown away since the list was built are not paid for.
    const int carried = inventory ? TradeGoods::GetTotalAmountOfItem(*inventory, id) : 0;
    // A missing backpack counts as 0 carried units, which refuses an amount above zero before the
    // backpack is used below.
    if (carried < amount) {
        MessageManager::DisplayStaticMessage("Недостаточно предметов в инвентаре", kMessageSeconds);
    } else {
        Log::Info("Вызов");
        const int sold = TradeGoods::RemoveItemAmount(*inventory, id, amount);
        Ledger::Items(id, -sold, "sale");
        // Payment follows the units removed, not the slider: 15 units at a cost of 40 pay 600.
        MoneyManager::AddMoneyWithBackpack(sold * cost);
        UiFeedback::Play(Feedback::Payment);
        MessageManager::DisplayStaticMessage(
            Format("{0} предметов было продано, заработано {1} Руб.", sold, sold * cost), kMessageSeconds);
        if (saveInventory) saveInventory->Save();
    }
    // The panel closes before the list is rebuilt, and the new buttons carry fresh counts. After
    // selling 17 of 25 units the same good holds 8, so its next press gets the message about too
    // few.
    ResetSell();
    openSellerPanel();
}

// Full teardown, in contrast to Clear: the open button loses its listeners and disappears too, so
// only a new entry into the trigger brings the trade back.
void SellerItems::ClearShop() {
    if (openSellerButton) {
        openSellerButton->onClick.RemoveAllListeners();
        openSellerButton->GetObject().SetActive(false);
    }
    ResetSell();
    Clear();
}

void SellerItems::Clear() {
    if (sellerPanel) sellerPanel->SetActive(false);
    if (closeButton) closeButton->GetObject().SetActive(false);
    // The open button froze the look; with the list gone nothing else would free it.
    ReleaseLook();
}

void SellerItems::ResetSell() {
    TradeGoods::ResetSalePanel(sellPanel.Get(), sellSlider.Get(), sellButton.Get(), titleText.Get(),
                               descriptionText.Get(), choiceText.Get());
    // The shared reset does not receive this button, so its listeners are dropped here.
    if (closeSellButton) closeSellButton->onClick.RemoveAllListeners();
    ReleaseLook();
}

// Unlocks through the backpack when there is one and otherwise writes the shared static flag
// directly. ClearShop gets here twice, once through each of its helpers, so repeated calls must
// stay harmless.
void SellerItems::ReleaseLook() {
    if (inventory)
        inventory->SwithRotateLock(false);
    else
        PlayerController::stopRotate = false;
}

}  // namespace kh
