/*
 * Runs a shop from its trigger zone to the purchase. Entering the zone shows the open button,
 * which builds a list of goods with their prices. A good that stacks goes to the quantity dialog,
 * any other to a yes/no question, and both end in payment, Deliver and a save. Leaving the zone or
 * the actionSit event closes everything through ClearShop. The dialogs share their buttons between
 * goods, so old listeners are removed before new ones are attached.
 */
#include "trade/BuyItem.h"

#include <cmath>
#include <limits>

#include "inventory/Inventory.h"
#include "inventory/Item.h"
#include "inventory/ReturnItemTrigger.h"
#include "inventory/SaveLoadInventory.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFeedback.h"
#include "platform/util/Format.h"
#include "player/MessageManager.h"
#include "player/MoneyManager.h"
#include "trade/TradeGoods.h"
#include "vehicles/GetInCar.h"

namespace kh {
namespace {

constexpr const char* kNoMoney = "Недостаточно средств";

void Hide(Object* object) {
    if (object) object->SetActive(false);
}

}  // namespace

void BuyItem::Start() {
    // Written as a negated comparison so that NaN is caught too. This only warns; FinalCost
    // repeats the test and falls back to the plain cost.
    if (!(percentCost > 0) || !std::isfinite(percentCost))
        Log::Warning("BuyItem on \"" + GetObject().Name() + "\": percentCost " + std::to_string(percentCost) +
                     " is not above 0; goods sell at their cost.");
}

void BuyItem::OnEnable() { GetInCar::actionSit.Add(this, &BuyItem::ClearShop); }
void BuyItem::OnDisable() { GetInCar::actionSit.Remove(this, &BuyItem::ClearShop); }

// Divides the cost by percentCost, so a smaller percentCost means a higher price, and drops the
// fraction: 1000 / 1.5 gives 666.
int BuyItem::FinalCost(const Item& good) const {
    if (!(percentCost > 0) || !std::isfinite(percentCost)) return good.cost;
    // In single precision, as the price is meant: 100 / 0.8 gives 125, not 124.
    const float price = float(good.cost) / percentCost;
    // The int maximum rounds up to 2147483648 as a float, so the strict comparison keeps out
    // prices too large for an int: 1000 / 0.0000001 falls back to 1000.
    if (!(price < float(std::numeric_limits<int>::max()))) return good.cost;
    return int(price);
}

void BuyItem::OnTriggerEnter(Collider& other) {
    if (!other.GetObject().CompareTag("Player")) return;
    if (inventory) inventory->CloseInventory();
    if (!openShopButton) return;
    // Removed first so that entering twice without leaving does not attach the handler twice.
    openShopButton->onClick.RemoveListener(this, &BuyItem::OpenShopPanel);
    openShopButton->onClick.AddListener(this, &BuyItem::OpenShopPanel);
    openShopButton->GetObject().SetActive(true);
}

void BuyItem::OnTriggerExit(Collider& other) {
    if (other.GetObject().CompareTag("Player")) ClearShop();
}

void BuyItem::OpenShopPanel() {
    // The held item is returned before the list is built, even if the list then cannot open.
    if (returnItem)
        returnItem->Return();
    else
        Log::Warning("BuyItem on \"" + GetObject().Name() + "\": no returnItem; the held item stays in the hand.");
    if (!shopPanel || !buyItemButtonTemplate) {
        Log::Warning("BuyItem on \"" + GetObject().Name() + "\": no list or goods button template.");
        return;
    }
    TradeGoods::ClearList(*shopPanel);
    int index = 0;
    for (const Handle<Item>& entry : items) {
        const Item* good = entry.Get();
        if (!good) {
            Log::Warning("BuyItem on \"" + GetObject().Name() + "\": an empty entry in items is skipped.");
            continue;
        }
        const int cost = FinalCost(*good);
        // The index grows only for goods that exist, so an empty entry leaves no gap: A, empty, B
        // become Good0 and Good1.
        Button& button = TradeGoods::AddGoodsButton(*buyItemButtonTemplate, *shopPanel, "Good" + std::to_string(index++),
                                                    good->itemSprite,
                                                    Format("{0} - цена за шт. {1}", good->itemName, cost));
        // The handler keeps copies of the id, name and price, so the dialog charges the price
        // written on the button. The handle to the shop is checked at the press because the button
        // may outlive it.
        button.onClick.AddListener([self = Handle<BuyItem>(this), id = good->itemID, max = good->maxStackSize, cost,
                                    name = good->itemName] {
            if (!self) return;
            if (max > 1)
                self->BuyItemDialog(id, max, cost, name);
            else
                self->ShowConfirmationDialog(id, cost, name);
        });
    }
    shopPanel->SetActive(true);
    if (closeButton) closeButton->GetObject().SetActive(true);
}

void BuyItem::BuyItemDialog(int id, int maxAmount, int cost, const std::string& itemName) {
    // A dialog opened over another one replaces it: one press buys once, at this price.
    ResetBuy();
    HideConfirmation();
    if (!buyPanel || !buySlider || !buyButton) return;
    Handle<BuyItem> self(this);
    TradeGoods::OpenQuantityPanel(
        *buyPanel, *buySlider, *buyButton, closeBuyButton.Get(), 1, 1, float(maxAmount),
        [self, cost, itemName] {
            if (self) self->ChangeValueSlider(cost, itemName);
        },
        [self, id, cost] {
            if (self) self->ButtonClickBuy(id, cost);
        },
        [self] {
            if (self) self->ResetBuy();
        });
    if (titleText) titleText->text = "Купить (" + itemName + ")";
    if (choiceText) choiceText->text = "Выберете сколько хотите купить";
    // Fills in the text for the starting amount, before the slider has been moved.
    ChangeValueSlider(cost, itemName);
}

void BuyItem::ChangeValueSlider(int cost, const std::string& itemName) {
    if (!descriptionText || !buySlider) return;
    // Cut to a whole number exactly as ButtonClickBuy does, so the sum shown is the sum charged:
    // 3.7 counts as 3, and at 125 each that is 375.
    const int amount = int(buySlider->Value());
    descriptionText->text = Format("Вы хотите купить {0} ({1}) за {2} Руб.?", amount, itemName, amount * cost);
}

void BuyItem::ButtonClickBuy(int itemID, int cost) {
    const int amount = buySlider ? int(buySlider->Value()) : 0;
    const Item* good = Good(itemID);
    if (!good || !inventory) {
        Log::Warning("BuyItem: no good with itemID " + std::to_string(itemID) + " or no backpack.");
    } else if (!inventory->HasSpaceForItem(*good, amount)) {
        MessageManager::DisplayStaticMessage("Недостаточно места в инвентаре", kMessageSeconds);
    } else if (!MoneyManager::RemoveMoneyWithBackpack(cost * amount)) {
        MessageManager::DisplayStaticMessage(kNoMoney, kMessageSeconds);
    } else {
        Deliver(*good, amount);
        UiFeedback::Play(Feedback::Purchase);
        MessageManager::DisplayStaticMessage(Format("{0} предметов было куплено за {1} Руб.", amount, cost * amount),
                                             kMessageSeconds);
        if (saveInventory) saveInventory->Save();
    }
    // Runs after a refusal as well as a purchase: the dialog closes and the list is built anew.
    ResetBuy();
    OpenShopPanel();
}

void BuyItem::ShowConfirmationDialog(int itemID, int cost, const std::string& itemName) {
    ResetBuy();
    if (!confirmationPanel || !confirmYesButton || !confirmNoButton) return;
    confirmationPanel->SetActive(true);
    if (confirmationText) confirmationText->text = Format("Хотите купить {0} за {1} Руб.?", itemName, cost);
    Handle<BuyItem> self(this);
    confirmYesButton->onClick.RemoveAllListeners();
    confirmYesButton->onClick.AddListener([self, itemID, cost, itemName] {
        if (!self) return;
        // The good is looked up again at the press, and space is checked here because
        // BuySingleItem does not check it.
        const Item* good = self->Good(itemID);
        if (good && self->inventory && self->inventory->HasSpaceForItem(*good, 1))
            self->BuySingleItem(itemID, cost, itemName);
        else
            MessageManager::DisplayStaticMessage("Нет места в инвентаре для " + itemName, kMessageSeconds);
        self->HideConfirmation();
    });
    confirmNoButton->onClick.RemoveAllListeners();
    confirmNoButton->onClick.AddListener([self] {
        if (self) self->HideConfirmation();
    });
}

// Expects the caller to have checked the backpack and its space, since Deliver uses inventory
// directly. Payment comes first, and without it nothing is delivered or saved.
void BuyItem::BuySingleItem(int itemID, int cost, const std::string& itemName) {
    const Item* good = Good(itemID);
    if (!good) return;
    if (!MoneyManager::RemoveMoneyWithBackpack(cost)) {
        MessageManager::DisplayStaticMessage(kNoMoney, kMessageSeconds);
        return;
    }
    Deliver(*good, 1);
    UiFeedback::Play(Feedback::Purchase);
    MessageManager::DisplayStaticMessage(Format("{0} был куплен за {1} Руб.", itemName, cost), kMessageSeconds);
    if (saveInventory) saveInventory->Save();
}

// Undoes OnTriggerEnter and closes whatever was opened since; missing panels and buttons are
// skipped, so it can run when nothing is open.
void BuyItem::ClearShop() {
    if (openShopButton) {
        openShopButton->onClick.RemoveAllListeners();
        openShopButton->GetObject().SetActive(false);
    }
    ResetBuy();
    // A question left open would still buy from across the village.
    HideConfirmation();
    Clear();
}

void BuyItem::Clear() {
    Hide(shopPanel.Get());
    if (closeButton) Hide(&closeButton->GetObject());
}

// Detaches the listeners as well as hiding the panel, so a price and id from an earlier good
// cannot fire in the next dialog.
void BuyItem::ResetBuy() {
    if (buySlider) buySlider->onValueChanged.RemoveAllListeners();
    if (buyButton) buyButton->onClick.RemoveAllListeners();
    if (closeBuyButton) closeBuyButton->onClick.RemoveAllListeners();
    Hide(buyPanel.Get());
}

// The first entry with the id wins, so goods that share an itemID would all be sold as that one;
// null means there is none.
Item* BuyItem::Good(int itemID) const {
    for (const Handle<Item>& entry : items)
        if (entry && entry->itemID == itemID) return entry.Get();
    return nullptr;
}

// Hands over a copy, so the entry in items stays on sale with its own stack size. The amount is
// set before AddItem so that the backpack receives the full stack. Both buying paths check
// inventory before coming here.
void BuyItem::Deliver(const Item& good, int amount) {
    Object& copy = GetWorld().Instantiate(good.GetObject());
    Item& item = *copy.GetComponent<Item>();
    item.amountInStack = amount;
    inventory->AddItem(item, nullptr, "purchase");
}

void BuyItem::HideConfirmation() {
    Hide(confirmationPanel.Get());
    if (confirmYesButton) confirmYesButton->onClick.RemoveAllListeners();
    if (confirmNoButton) confirmNoButton->onClick.RemoveAllListeners();
}

}  // namespace kh
