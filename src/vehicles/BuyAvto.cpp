/*
 * Sells one car to the player and makes the sale permanent. Entering the trigger fills the panel
 * with the offer and price that fit the house state, and the button leads to Buy, which takes the
 * money, applies the purchase and stores it. On a later load Start reads the stored value and
 * applies the same purchase again without payment.
 */
#include "vehicles/BuyAvto.h"

#include <string>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/MoneyManager.h"
#include "vehicles/GetInCar.h"
#include "vehicles/SpawnCar.h"

namespace kh {

namespace {
bool IsPlayer(const Collider& other) { return other.GetObject().CompareTag("Player"); }
}  // namespace

bool BuyAvto::HouseComplete() {
    // The type is tested first, so a missing key or a value of another type counts as an
    // unfinished house and gives the full price.
    return PreferenceStore::TypeOf(kHomeStatusKey) == PreferenceType::Int && PreferenceStore::GetInt(kHomeStatusKey) == 1;
}

void BuyAvto::Start() {
    if (PreferenceStore::TypeOf(kBoughtKey) != PreferenceType::Int) return;
    isBuy = PreferenceStore::GetInt(kBoughtKey) == 1;
    // The unlocked door and the car's default place are set again on each start, because only the
    // fact of the purchase is stored here.
    if (isBuy) ApplyPurchase();
}

void BuyAvto::OnEnable() { GetInCar::actionSit.Add(this, &BuyAvto::Clear); }
void BuyAvto::OnDisable() { GetInCar::actionSit.Remove(this, &BuyAvto::Clear); }

void BuyAvto::OnTriggerEnter(Collider& other) {
    if (!IsPlayer(other)) return;
    if (panel) panel->SetActive(true);
    bool house = HouseComplete();
    cost = house ? kPriceWithHouse : kPrice;
    if (textInfo) textInfo->text = house ? kOfferTextWithHouse : kOfferText;
    if (Button* button = buyButton.Get()) {
        button->SetCaption("Куплю за " + std::to_string(cost));
        button->onClick.RemoveListener(this, &BuyAvto::Buy);  // entering twice offers one purchase
        button->onClick.AddListener(this, &BuyAvto::Buy);
    }
}

void BuyAvto::OnTriggerExit(Collider& other) {
    if (IsPlayer(other)) Clear();
}

void BuyAvto::Clear() {
    if (panel) panel->SetActive(false);
    if (buyButton) buyButton->onClick.RemoveAllListeners();
    if (textInfo) textInfo->text.clear();
}

void BuyAvto::Buy() {
    // The price is worked out again at the press, as the house may have been completed since the
    // panel opened.
    cost = HouseComplete() ? kPriceWithHouse : kPrice;
    // A refused payment leaves the panel and its listener in place, so the player can press again.
    if (!MoneyManager::RemoveMoney(cost)) return;
    // A second press in the same frame (or before the seller is gone) must not pay again.
    if (buyButton) buyButton->onClick.RemoveAllListeners();
    // The flag and the stored key are written after this call, so it relies on Destroy not freeing
    // the component at once.
    ApplyPurchase();
    isBuy = true;
    PreferenceStore::SetInt(kBoughtKey, 1);
    PreferenceStore::Save();
}

void BuyAvto::ApplyPurchase() {
    if (inCar) inCar->SetLockDoor(false);
    if (spawnCar) {
        spawnCar->SetCarPositionDefault(carPositionDefault);
        spawnCar->SetCarRotationDefault(carRotationDefault);
    }
    GetWorld().Destroy(&GetObject());
}

}  // namespace kh
