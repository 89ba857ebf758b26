/*
 * Sells materials in three steps: the trigger shows the stand button, the button opens a catalogue
 * built from forSale, and an entry opens the quantity dialog. ButtonClickBuy then takes the money,
 * raises the bought counter and lays the units out. Each material has two saved counters: units
 * bought, which limits what is still offered, and units in the zone, from which Start rebuilds it.
 * A zone's child count serves both as its stock and as the index of the next cell. Listeners added
 * on opening must be removed on closing, which ResetBuy and ResetSell do.
 */
#include "construction/ShopManager.h"

#include <algorithm>
#include <cmath>

#include "construction/SavedCounter.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFeedback.h"
#include "platform/util/Format.h"
#include "player/MessageManager.h"
#include "player/MoneyManager.h"
#include "player/PlayerController.h"
#include "vehicles/GetInCar.h"

namespace kh {
namespace {

constexpr float kMessageSeconds = 5.0f;
constexpr float kZoneFullSeconds = 10.0f;

// Only whole units count: a box side of 2.5 with units of 0.6 gives 4 cells.
int Cells(float box, float unit) { return unit > 0 ? int(std::floor(box / unit)) : 0; }

void Hide(const Handle<Object>& o) {
    if (o) o->SetActive(false);
}

}  // namespace

Vec3 ShopManager::Grid::CellPosition(int i) const {
    // Cells fill along x, then row by row towards smaller z, then upwards. With nx 3 and nz 2 a
    // layer holds 6, so index 4 is x 1, row 1, layer 0, and index 7 is x 1, row 0, layer 1. Both
    // nx and nz must be above 0 for the divisions, which PlaceItems ensures by checking the
    // capacity first.
    const int layer = Layer();
    Vec3 offset{cell.x * float(i % nx), cell.y * float(i / layer), -cell.z * float((i % layer) / nx)};
    return base + rotation * offset;
}

ShopManager::Grid ShopManager::ZoneGrid(const Object& unitTemplate, const Object& uploadZone) {
    Grid g;
    const auto* box = uploadZone.GetComponent<BoxCollider>();
    const Vec3 s = unitTemplate.WorldBounds().Size();
    if (!box || s.x <= 0 || s.y <= 0 || s.z <= 0) {
        Log::Error(Format("Зона '{0}' или единица '{1}' не имеет размера: места нет.", uploadZone.Name(),
                          unitTemplate.Name()));
        return g;
    }
    const Vec3 b = box->size, c = box->center;
    g.nx = Cells(b.x, s.x);
    g.ny = Cells(b.y, s.y);
    g.nz = Cells(b.z, s.z);
    g.cell = s;
    g.rotation = uploadZone.Rotation();
    // Half a unit in from the box faces, so the first unit lies inside: a width of 4 centred on 0
    // with units of 1 starts at x = 0.5 - 2 = -1.5. z starts at the high side because CellPosition
    // subtracts from it.
    Vec3 corner{c.x + s.x / 2 - b.x / 2, c.y + s.y / 2 - b.y / 2, c.z + b.z / 2 - s.z / 2};
    g.base = uploadZone.Position() + g.rotation * corner;
    return g;
}

int ShopManager::PlaceItems(const Object& unitTemplate, int amountToBuy, Object& uploadZone) {
    const Grid grid = ZoneGrid(unitTemplate, uploadZone);
    int placed = 0;
    for (; placed < amountToBuy; ++placed) {
        // Read afresh for each unit, as every Instantiate adds a child. A unit hidden while
        // carried is still a child and is counted.
        const int i = uploadZone.ChildCount();
        if (i >= grid.Capacity()) {
            MessageManager::DisplayStaticMessage(
                "Места для загрузки " + unitTemplate.Name() +
                    " больше нет! Если вы видите это сообщение, пожалуйста пришлите скрин в тг",
                kZoneFullSeconds);
            break;
        }
        Object& unit = uploadZone.GetWorld().Instantiate(unitTemplate, grid.CellPosition(i), grid.rotation, &uploadZone);
        unit.SetName(unitTemplate.Name());
    }
    return placed;
}

bool ShopManager::Valid(const MaterialsForSale& item) const {
    if (item.unitTemplate && item.upload) return true;
    Log::Error(Format("ShopManager: у материала '{0}' нет единицы или зоны доставки.", item.name));
    return false;
}

int ShopManager::Bought(const MaterialsForSale& item) { return SavedCounter::ReadOrZero(item.BoughtKey(), item.count); }

int ShopManager::FreeCells(const MaterialsForSale& item) {
    if (!item.unitTemplate || !item.upload) return 0;
    return ZoneGrid(*item.unitTemplate, *item.upload).Capacity() - item.upload->ChildCount();
}

void ShopManager::OnEnable() { GetInCar::actionSit.Add(this, &ShopManager::ResetBuy); }
void ShopManager::OnDisable() { GetInCar::actionSit.Remove(this, &ShopManager::ResetBuy); }

void ShopManager::Start() {
    for (const MaterialsForSale& item : forSale) {
        if (!Valid(item)) continue;
        const int capacity = ZoneGrid(*item.unitTemplate, *item.upload).Capacity();
        // The zone counter falls as units are installed while the bought counter does not: 10
        // bought and 4 installed leave 6 to lay out. Without a zone counter the bought one stands
        // in, and only that path can exceed the capacity, as Read already clamps to it.
        std::optional<int> inBox = SavedCounter::Read(item.InBoxKey(), capacity);
        int n = inBox ? *inBox : Bought(item);
        if (n > capacity) {
            Log::Warning(Format("Зона '{0}': {1} единиц не помещаются, выложено {2}.", item.upload->Name(), n, capacity));
            n = capacity;
        }
        RestorePurchasedItems(item, n);
    }
}

void ShopManager::RestorePurchasedItems(const MaterialsForSale& item, int count) {
    PlaceItems(*item.unitTemplate, count, *item.upload);
}

void ShopManager::OnTriggerEnter(Collider& other) {
    if (!other.GetObject().CompareTag("Player")) return;
    int fullyBought = 0;
    for (const MaterialsForSale& item : forSale)
        if (PreferenceStore::GetInt(item.BoughtKey()) == item.count) ++fullyBought;
    if (fullyBought < int(forSale.size())) {
        if (!shopButtonCar) return;
        shopButtonCar->GetObject().SetActive(true);
        // ResetBuy takes this listener off when the player leaves, so re-entering does not stack a
        // second one.
        shopButtonCar->onClick.AddListener(this, &ShopManager::OpenShopPanelCar);
    } else {
        MessageManager::DisplayStaticMessage(kAllBought, kMessageSeconds);
    }
}

void ShopManager::OnTriggerExit(Collider& other) {
    if (other.GetObject().CompareTag("Player")) ResetBuy();
}

void ShopManager::OpenShopPanelCar() {
    if (!shopPanel || !parentPanel || !buyItemButtonTemplate) return;
    shopPanel->SetActive(true);
    PlayerController::stopRotate = true;
    World& world = GetWorld();
    for (int i = 0; i < parentPanel->ChildCount(); ++i) world.Destroy(parentPanel->GetChild(i));
    for (int r = 0; r < int(forSale.size()); ++r) {
        const MaterialsForSale& item = forSale[size_t(r)];
        Object& entry = world.Instantiate(*buyItemButtonTemplate, parentPanel.Get());
        entry.SetName("Buy_" + item.saveKey);
        entry.SetActive(true);
        Button* button = entry.GetComponentInChildren<Button>(true);
        if (!button) continue;
        if (Image* image = button->GetObject().GetComponentInDescendants<Image>(true)) image->sprite = item.spriteButton;
        if (Text* label = button->GetObject().GetComponentInDescendants<Text>(true))
            label->text = Format("{0}\nцена за шт. {1}", item.name, item.cost);
        const int remaining = item.count - PreferenceStore::GetInt(item.BoughtKey());
        if (remaining <= 0) {
            entry.SetActive(false);
            continue;
        }
        // The captured remainder does not go stale after a purchase: ResetBuy closes the catalogue
        // and the next opening computes it again.
        button->onClick.AddListener([this, r, remaining] { BuyItemDialog(r, remaining); });
    }
}

// With 20 still needed and 12 free cells the slider runs from 1 to 12. A full zone still offers 1,
// which keeps the range valid and lets ButtonClickBuy report that there is no room.
void ShopManager::BuyItemDialog(int record, int remainingCount) {
    if (!buyPanel || !buySlider || !buyButton || !closeBuyButton) return;
    const MaterialsForSale& item = forSale[size_t(record)];
    buyPanel->SetActive(true);
    // Never more than fits in the zone: units that find no cell would be paid for and lost.
    const int offer = std::max(1, std::min(remainingCount, FreeCells(item)));
    buySlider->SetValue(1);
    buySlider->SetMinValue(1);
    buySlider->SetMaxValue(float(offer));
    const int cost = item.cost;
    const std::string name = item.name;
    buySlider->onValueChanged.AddListener([this, cost, name](float) { ChangeValueSlider(cost, name); });
    buyButton->onClick.AddListener([this, record] { ButtonClickBuy(record); });
    if (titleText) titleText->text = "Купить (" + item.name + ")";
    if (choiceText) choiceText->text = "Выберете сколько хотите купить";
    // The slider was set before its listener was attached, so the first description has to be
    // written by hand.
    ChangeValueSlider(item.cost, item.name);
    closeBuyButton->onClick.AddListener(this, &ShopManager::ResetSell);
}

void ShopManager::ChangeValueSlider(int cost, const std::string& itemName) {
    if (!buySlider || !descriptionText) return;
    const float v = buySlider->Value();
    descriptionText->text = Format("Вы хотите купить {0} ({1}) за {2} Руб.?", v, itemName, v * float(cost));
}

void ShopManager::ButtonClickBuy(int record) {
    if (record < 0 || record >= int(forSale.size()) || !buySlider) return;
    const MaterialsForSale& item = forSale[size_t(record)];
    if (!Valid(item)) return;
    // Checked again at the press, and the amount is cut to what fits: 8 chosen with 5 free cells
    // charges for 5.
    const int free = FreeCells(item);
    if (free <= 0) {
        PlaceItems(*item.unitTemplate, 1, *item.upload);  // shows the zone-full message, places nothing
        ResetBuy();
        return;
    }
    const int amount = std::min(int(buySlider->Value()), free);
    const int price = amount * item.cost;
    std::string message;
    // Nothing is counted or placed until the money is taken. Units are laid out before
    // UpdateItemCount because it saves the zone's child count, and its Save also writes the bought
    // counter set here.
    if (MoneyManager::RemoveMoney(price)) {
        PreferenceStore::SetInt(item.BoughtKey(), PreferenceStore::GetInt(item.BoughtKey()) + amount);
        PlaceItems(*item.unitTemplate, amount, *item.upload);
        UpdateItemCount(item.name);
        UiFeedback::Play(Feedback::Purchase);
        message = Format("{0} материалов было куплено за {1} Руб.\nОни будут доставлены вам бесплатно", amount, price);
    } else {
        message = kNoMoney;
    }
    MessageManager::DisplayStaticMessage(message, kMessageSeconds);
    ResetBuy();
}

void ShopManager::UpdateItemCount(const std::string& itemName) {
    // The first match wins, so names must be unique in forSale. A unit still hidden for the hand
    // is included in the saved count.
    auto it = std::find_if(forSale.begin(), forSale.end(), [&](const MaterialsForSale& m) { return m.name == itemName; });
    if (it == forSale.end()) {
        Log::Error("Предмет с именем " + itemName + " не найден в списке!");
        return;
    }
    if (!it->upload) return;
    PreferenceStore::SetInt(it->InBoxKey(), it->upload->ChildCount());
    // Written at once: a kill right after a purchase or an installation must not lose units.
    PreferenceStore::Save();
}

// Must work on a stand that is already closed, since a purchase attempt, leaving the trigger and
// getting into a car can follow one another.
void ShopManager::ResetBuy() {
    ResetSell();
    if (shopButtonCar) {
        shopButtonCar->GetObject().SetActive(false);
        shopButtonCar->onClick.RemoveAllListeners();
    }
    Hide(shopPanel);
    SwithRotateLock(false);
}

// Undoes BuyItemDialog. Were the buy button's listener left on, the next press would also buy the
// earlier record.
void ShopManager::ResetSell() {
    if (buySlider) buySlider->onValueChanged.RemoveAllListeners();
    if (closeBuyButton) closeBuyButton->onClick.RemoveAllListeners();
    if (buyButton) buyButton->onClick.RemoveAllListeners();
    Hide(buyPanel);
}

void ShopManager::SwithRotateLock(bool isLock) {
    PlayerController::stopRotate = isLock;
    if (!isLock && playerController) playerController->ResetInputControl();
}

}  // namespace kh
