#pragma once
// The village's shops, buyers and water pumps: where they stand and what they deal in.
#include <array>
#include <initializer_list>

#include "platform/base/Color.h"
#include "platform/base/Math.h"
#include "scenes/village/ItemsData.h"

namespace kh::village {

// A counter in the world. `yaw` turns the place so that the customer stands on its
// local -z side; the counter, the seller and the building lie towards +z.
struct CounterSpot {
    const char* name;  // the trigger volume's object
    Vec2 position;     // the trigger volume's centre (x, z)
    float yaw;
    Color walls;
    Color awning;
    Vec3 building;  // width, height, depth of the building behind the counter
};

constexpr Vec3 kShopBuilding{7, 3.4f, 5};
constexpr Vec3 kStall{5, 2.8f, 3};

struct ShopSpot {
    CounterSpot counter;
    float percentCost;
    std::initializer_list<ItemId> goods;
    Vec2 returnDoor;  // the 1 x 2 x 1 volume that takes the held item back
    bool active;      // the furniture shop waits for the house
};

constexpr Vec3 kCounterVolume{4, 3, 4};
constexpr Vec3 kReturnVolume{1, 2, 1};

inline const ShopSpot kGrocery{{"Shop_Grocery", {240, 260}, 0, {0.9f, 0.86f, 0.74f}, {0.2f, 0.55f, 0.3f}, kShopBuilding},
                               1, {kBread, kSausage, kWaterBottle, kEnergyDrink, kFirstAidKit}, {243, 258}, true};
inline const ShopSpot kHardware{{"Shop_Hardware", {266, 260}, 0, {0.7f, 0.62f, 0.5f}, {0.25f, 0.35f, 0.6f}, kShopBuilding},
                                1, {kPlanks}, {269, 258}, true};
inline const ShopSpot kFarmerStall{{"Shop_Farmer", {372, 132}, 0, {0.6f, 0.45f, 0.3f}, {0.75f, 0.6f, 0.2f}, kStall},
                                   2, {kRadishSeeds, kCarrotSeeds, kSeedPotato, kTomatoSeeds}, {375, 130}, true};
inline const ShopSpot kRoadsideKiosk{{"Shop_Kiosk", {436, 222}, 270, {0.8f, 0.8f, 0.82f}, {0.7f, 0.2f, 0.2f}, kStall},
                                     0.8f, {kBread, kWaterBottle, kEnergyDrink}, {438, 219}, true};
inline const ShopSpot kFurnitureShop{{"FurnitureShop", {290, 260}, 0, {0.85f, 0.75f, 0.55f}, {0.85f, 0.7f, 0.15f}, kShopBuilding},
                                     1, {kBed, kLamp, kTable, kChair, kWardrobe, kSofa, kRug}, {293, 258}, false};

// The market on the south side of the main street: customers stand on the street (+z).
inline const CounterSpot kVegetableBuyer{"Buyer_Vegetables", {222, 242}, 180, {0.6f, 0.45f, 0.3f},
                                         {0.3f, 0.6f, 0.25f}, kStall};
inline const CounterSpot kAppleBuyer{"Buyer_Apples", {212, 242}, 180, {0.6f, 0.45f, 0.3f}, {0.8f, 0.2f, 0.15f},
                                     kStall};
constexpr std::array<ItemId, 4> kVegetablesBought{kRadish, kCarrot, kPotato, kTomato};
constexpr int kApplePrice = 12;

// Water pumps, each a solid collider tagged "WaterPump".
struct PumpSpot {
    const char* name;
    Vec2 position;
};
constexpr std::array<PumpSpot, 3> kPumps{{{"Pump_P1", {256, 244}}, {"Pump_P2", {294, 208}}, {"Pump_P3", {178, 322}}}};
constexpr float kDrinkReach = 3;

}  // namespace kh::village
