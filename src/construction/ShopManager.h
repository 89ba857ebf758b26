#pragma once
// The building-material stand: a catalogue of the house's materials with a quantity
// dialog, paid through the money manager; bought units appear at once as a grid in the
// material's delivery zone, and every zone is laid out again at start from its counters.
#include <string>
#include <vector>

#include "construction/MaterialsForSale.h"
#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Button;
class Object;
class PlayerController;
class Slider;
class Text;

class ShopManager : public Component {
public:
    KH_COMPONENT(ShopManager)

    static constexpr const char* kAllBought = "У меня уже куплено все что нужно";
    static constexpr const char* kNoMoney = "Недостаточно средств";

    Handle<Button> shopButtonCar;
    Handle<PlayerController> playerController;
    Handle<Object> shopPanel;
    std::vector<MaterialsForSale> forSale;
    Handle<Object> buyItemButtonTemplate;  // a button with an image and a label among its children
    Handle<Object> parentPanel;
    Handle<Object> buyPanel;
    Handle<Text> titleText, descriptionText, choiceText;
    Handle<Button> buyButton, closeBuyButton;
    Handle<Slider> buySlider;

    // The grid a zone lays its units out on.
    struct Grid {
        int nx = 0, ny = 0, nz = 0;
        Vec3 cell{};   // the unit's drawn size
        Vec3 base{};   // world centre of the first cell: min x, min y, max z
        Quat rotation{};
        int Layer() const { return nx * nz; }
        int Capacity() const { return Layer() * ny; }
        Vec3 CellPosition(int i) const;
    };
    // A zone without a box volume, or a template that draws nothing, has capacity 0.
    static Grid ZoneGrid(const Object& unitTemplate, const Object& uploadZone);
    // Adds up to `amountToBuy` units after the ones lying there; returns how many it placed.
    // A full zone shows the zone-full message.
    static int PlaceItems(const Object& unitTemplate, int amountToBuy, Object& uploadZone);

    void OnEnable() override;
    void OnDisable() override;  // getting into a car closes the stand, as leaving it does
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void OpenShopPanelCar();
    void BuyItemDialog(int record, int remainingCount);
    void ChangeValueSlider(int cost, const std::string& itemName);
    void ButtonClickBuy(int record);
    void RestorePurchasedItems(const MaterialsForSale& item, int count);
    // Saves the named material's zone count; the picker calls it after a unit left the zone.
    void UpdateItemCount(const std::string& itemName);
    void ResetBuy();
    void ResetSell();
    void SwithRotateLock(bool isLock);

    // Units of a record bought so far (a bad saved value clamped).
    static int Bought(const MaterialsForSale& item);
    // Free cells in the record's zone now.
    static int FreeCells(const MaterialsForSale& item);

private:
    bool Valid(const MaterialsForSale& item) const;
};

}  // namespace kh
