#include "scenes/VillagePlaces.h"

#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/util/Format.h"
#include "scenes/village/CarsData.h"
#include "scenes/village/VillageScene.h"

namespace kh {
namespace {

// The body a place must have room for: the player's capsule radius, at waist height.
constexpr float kBodyRadius = 0.35f, kWaistHeight = 0.9f;

// A car's driver door: a step outside the door, facing the car, wherever the car stands.
Place CarDoor(const char* name, const village::CarModel& car) {
    Vec3 at = car.position + Quat::Euler(car.euler) * village::kDoorApproach;
    return {name, {at.x, at.z}, car.name, true, village::kDoorApproach};
}

PlaceGraph BuildGraph() {
    std::vector<Place> places = {
        // The cars' driver doors, and the lanes to them off the main street.
        CarDoor("PickupDoor", village::kCars[0]),
        CarDoor("SedanDoor", village::kCars[1]),
        CarDoor("RewardTruckDoor", village::kCars[2]),
        {"CarSeller", {281.5f, 320}, "DedPetr"},
        {"SedanLane", {286, 250}, ""},
        {"PickupLane", {371, 250}, ""},
        {"PickupYard", {371, 286}, ""},
        {"TruckLane", {381, 50}, ""},  // on the ring road south of the truck
        // On the plot.
        {"Spawn", {300, 205}, "Signpost"},
        {"Signpost", {301, 206}, "Signpost"},
        {"NoticeBoard", {299, 206}, "NoticeBoard"},
        {"Wheelbarrow", {303.5f, 202}, "Wheelbarrow"},
        {"GuestHouseDoor", {205.1f, 256.5f}, "GuestHouseDoor"},
        // The beds: the free one in the construction trailer (in through its south door), the
        // paid one in the guest house (reached past the east post of its door frame).
        {"TrailerDoor", {325, 200.8f}, ""},
        {"Bed", {325, 203.4f}, "Bed"},
        {"GuestHouseSide", {208, 259}, ""},
        {"PayBed", {205, 265.5f}, "PayBed"},
        // Between the four garden beds, within reach of each.
        {"Garden", {322, 177.5f}, "GardenBed_1"},
        // The building site: the stand north of the lane, the delivery zones (approached from
        // the east), one spot facing each side of the house, and the corners between them.
        {"MaterialStand", {288, 216.5f}, "MaterialStand"},
        {"Zone_Mat_Block", {296.8f, 174}, "Zone_Mat_Block"},
        {"Zone_Mat_Beam", {296.8f, 177.5f}, "Zone_Mat_Beam"},
        {"Zone_Mat_FloorBoard", {296.8f, 181}, "Zone_Mat_FloorBoard"},
        {"Zone_Mat_WallBeam", {296.8f, 184.5f}, "Zone_Mat_WallBeam"},
        {"Zone_Mat_Board", {296.8f, 188}, "Zone_Mat_Board"},
        {"Zone_Mat_Window", {296.8f, 191.5f}, "Zone_Mat_Window"},
        {"Zone_Mat_Door", {296.8f, 195}, "Zone_Mat_Door"},
        {"Zone_Mat_Roof", {296.8f, 198.5f}, "Zone_Mat_Roof"},
        {"Zone_Mat_Brick", {296.8f, 202}, "Zone_Mat_Brick"},
        {"HouseNorth", {314, 195.8f}, "House"},
        {"HouseEast", {320.5f, 190}, "House"},
        {"HouseSouth", {314, 184.8f}, "House"},
        {"HouseWest", {307.5f, 190}, "House"},
        {"HouseNorthWest", {307.5f, 195.8f}, ""},
        {"HouseNorthEast", {320.5f, 195.8f}, ""},
        {"HouseSouthWest", {307.5f, 184.8f}, ""},
        {"HouseSouthEast", {320.5f, 184.8f}, ""},
        // The fence's pile, reached from the lane east of the plot.
        {"FencePile", {338.5f, 188}, "FencePile"},
        {"AnnaLane", {338.5f, 215}, ""},
        // The village centre: the crossing of the main and the north-south street.
        {"VillageCentre", {250, 244}, "CrossStreet"},
        // Shops, buyers and pumps: each approach point lies inside the counter's volume.
        {"Grocery", {240, 259.5f}, "Shop_Grocery_Seller"},
        {"Hardware", {266, 259.5f}, "Shop_Hardware_Seller"},
        {"FurnitureShop", {290, 259.5f}, ""},
        {"FarmerStall", {372, 131.5f}, "Shop_Farmer_Seller"},
        {"RoadsideKiosk", {436.5f, 222}, "Shop_Kiosk_Seller"},
        {"Market", {217, 250}, ""},
        {"VegetableBuyer", {222, 242.5f}, "Buyer_Vegetables_Seller"},
        {"AppleBuyer", {212, 242.5f}, "Buyer_Apples_Seller"},
        {"PumpP1", {256, 242.4f}, "Pump_P1"},
        {"PumpP2", {294, 206.4f}, "Pump_P2"},
        {"PumpP3", {178, 320.4f}, "Pump_P3"},
        // Villagers: the visitor stands 1.9 m in front, inside the villager's volume.
        {"Grandpa", {360, 278.1f}, "Villager_Grandpa/Figure/Head"},
        {"Mechanic", {150, 208.1f}, "Villager_Mechanic/Figure/Head"},
        {"Anna", {345, 198.1f}, "Villager_Anna/Figure/Head"},
        {"Valya", {298, 280.1f}, "Villager_Valya/Figure/Head"},
        {"Gena", {100, 116.1f}, "Villager_Gena/Figure/Head"},
        {"Olya", {400, 378.1f}, "Villager_Olya/Figure/Head"},
        {"Stepan", {118, 290.1f}, "Villager_Stepan/Figure/Head"},
        {"Vadim", {436, 242.1f}, "Villager_Vadim/Figure/Head"},
        // The forest's collection: 1.5 m south of each thing, looking at it.
        {"MushroomBasket", {106, 112.5f}, "MushroomBasket"},
        {"Mushroom1", {70, 78.5f}, "Mushrooms/Mushroom1"},
        {"Mushroom2", {85, 63.5f}, "Mushrooms/Mushroom2"},
        {"Mushroom3", {60, 98.5f}, "Mushrooms/Mushroom3"},
        {"Mushroom4", {120, 73.5f}, "Mushrooms/Mushroom4"},
        {"Mushroom5", {130, 93.5f}, "Mushrooms/Mushroom5"},
        {"Mushroom6", {95, 88.5f}, "Mushrooms/Mushroom6"},
        {"Ring", {408, 390.5f}, "Ring"},
        // Help and info points: their centres.
        {"HelpBuild", {300, 213}, ""},
        {"HelpGarden", {322, 183}, ""},
        {"HelpCar", {110, 170}, ""},
        {"InfoDump", {430, 426}, ""},
        {"InfoSawmill", {132, 152}, ""},
        {"InfoAdministration", {233, 243}, ""},
        {"InfoRace", {444, 256}, ""},
        // Road crossings.
        {"PlotGate", {300, 215}, ""},      // the plot lane outside the gate
        {"GardenNorth", {322, 198}, ""},   // on the plot, east of the house, north of the beds
        {"PlotLaneWest", {250, 215}, ""},  // the plot lane meets the north-south street
        {"Centre", {250, 250}, ""},
        {"MainWest", {50, 250}, ""},  // the main street meets the ring road
        {"MainEast", {450, 250}, ""},
        {"CrossSouth", {250, 50}, ""},  // the north-south street meets the ring road
        {"CrossNorth", {250, 450}, ""},
        {"RingSouthWest", {50, 50}, ""},
        {"RingSouthEast", {450, 50}, ""},
        {"RingNorthWest", {50, 450}, ""},
        {"RingNorthEast", {450, 450}, ""},
    };
    std::vector<std::pair<std::string, std::string>> links = {
        {"Spawn", "PlotGate"},           {"Signpost", "PlotGate"},          {"NoticeBoard", "PlotGate"},
        {"Garden", "GardenNorth"},       {"GardenNorth", "Spawn"},          {"Wheelbarrow", "Spawn"},
        {"GuestHouseDoor", "Centre"},    {"TrailerDoor", "GardenNorth"},    {"TrailerDoor", "Bed"},
        {"GuestHouseDoor", "GuestHouseSide"}, {"GuestHouseSide", "PayBed"},
        {"PlotGate", "PlotLaneWest"},    {"PlotLaneWest", "Centre"},        {"PlotLaneWest", "CrossSouth"},
        {"VillageCentre", "Centre"},     {"VillageCentre", "PlotLaneWest"}, {"Centre", "MainWest"},
        {"Centre", "MainEast"},          {"Centre", "CrossNorth"},          {"MainWest", "RingSouthWest"},
        {"MainWest", "RingNorthWest"},   {"MainEast", "RingSouthEast"},     {"MainEast", "RingNorthEast"},
        {"CrossSouth", "RingSouthWest"}, {"CrossSouth", "RingSouthEast"},   {"CrossNorth", "RingNorthWest"},
        {"CrossNorth", "RingNorthEast"},
        {"MaterialStand", "PlotGate"},   {"PlotGate", "AnnaLane"},       {"AnnaLane", "FencePile"},
        {"Zone_Mat_Brick", "Spawn"},     {"Zone_Mat_Brick", "Zone_Mat_Roof"},
        {"Zone_Mat_Roof", "Zone_Mat_Door"}, {"Zone_Mat_Door", "Zone_Mat_Window"},
        {"Zone_Mat_Window", "Zone_Mat_Board"}, {"Zone_Mat_Board", "Zone_Mat_WallBeam"},
        {"Zone_Mat_WallBeam", "Zone_Mat_FloorBoard"}, {"Zone_Mat_FloorBoard", "Zone_Mat_Beam"},
        {"Zone_Mat_Beam", "Zone_Mat_Block"}, {"Zone_Mat_Board", "HouseWest"},
        {"Zone_Mat_Window", "HouseNorthWest"}, {"Zone_Mat_Block", "HouseSouthWest"},
        {"Spawn", "HouseNorthWest"},     {"HouseNorthWest", "HouseNorth"}, {"HouseNorth", "HouseNorthEast"},
        {"HouseNorthEast", "HouseEast"}, {"HouseEast", "HouseSouthEast"},  {"HouseSouthEast", "HouseSouth"},
        {"HouseSouth", "HouseSouthWest"}, {"HouseSouthWest", "HouseWest"}, {"HouseWest", "HouseNorthWest"},
        {"Grocery", "Centre"},           {"Hardware", "Centre"},          {"FurnitureShop", "Centre"},
        {"Market", "Centre"},            {"VegetableBuyer", "Market"},    {"AppleBuyer", "Market"},
        {"PumpP1", "VillageCentre"},     {"PumpP2", "Spawn"},             {"RoadsideKiosk", "MainEast"},
        {"FarmerStall", "RingSouthEast"}, {"PumpP3", "CrossNorth"},
        {"Grandpa", "MainEast"},           {"Valya", "Centre"},               {"Mechanic", "MainWest"},
        {"Anna", "PlotGate"},              {"Olya", "RingNorthEast"},         {"Ring", "Olya"},
        {"Stepan", "MainWest"},            {"Vadim", "MainEast"},             {"Gena", "RingSouthWest"},
        {"MushroomBasket", "Gena"},        {"Mushroom1", "Gena"},             {"Mushroom2", "Gena"},
        {"Mushroom3", "Gena"},             {"Mushroom4", "Gena"},             {"Mushroom5", "Gena"},
        {"Mushroom6", "Gena"},             {"HelpBuild", "PlotGate"},         {"HelpGarden", "Spawn"},
        {"HelpCar", "MainWest"},           {"InfoDump", "RingNorthEast"},     {"InfoSawmill", "MainWest"},
        {"InfoAdministration", "Centre"},  {"InfoRace", "MainEast"},
        {"Centre", "SedanLane"},         {"SedanLane", "SedanDoor"},        {"SedanLane", "CarSeller"},        {"SedanLane", "PickupLane"},
        {"PickupLane", "PickupYard"},    {"PickupYard", "PickupDoor"},      {"CrossSouth", "TruckLane"},
        {"TruckLane", "RingSouthEast"},       {"TruckLane", "RewardTruckDoor"},
    };
    return PlaceGraph(std::move(places), std::move(links));
}

// A solid collider a body standing at the point would be inside (the ground and the
// player's own body do not count).
const Collider* Obstacle(const World& world, Vec2 at) {
    Vec3 waist{at.x, village::GroundHeight(at.x, at.y) + kWaistHeight, at.y};
    Object* player = world.FindWithTag("Player");
    for (const Collider* c : Physics::OverlapSphere(waist, kBodyRadius)) {
        if (dynamic_cast<const TerrainCollider*>(c)) continue;
        if (player && c->GetObject().IsChildOf(*player)) continue;
        return c;
    }
    return nullptr;
}

}  // namespace

const PlaceGraph& VillagePlaces::Graph() {
    static const PlaceGraph graph = BuildGraph();
    return graph;
}

std::vector<std::string> VillagePlaces::Check(const World& world, const PlaceGraph& graph) {
    std::vector<std::string> faults = graph.Faults();
    for (const Place& p : graph.Places()) {
        if (const Collider* c = Obstacle(world, p.approach))
            faults.push_back(Format("place '{0}': its approach point ({1}, {2}) lies inside '{3}'", p.name,
                                    p.approach.x, p.approach.y, c->GetObject().Path()));
        if (!p.lookTarget.empty() && !world.FindByPath(p.lookTarget))
            faults.push_back("place '" + p.name + "': its look target '" + p.lookTarget +
                             "' names no object");
    }
    return faults;
}

void VillagePlaces::CheckAndLog(const World& world) {
    for (const std::string& fault : Check(world, Graph())) Log::Error("Village places: " + fault);
}

}  // namespace kh
