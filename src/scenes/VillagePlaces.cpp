#include "scenes/VillagePlaces.h"

#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/util/Format.h"
#include "scenes/village/CarsData.h"
#include "scenes/village/QuestPlacesData.h"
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

// Behind the pickup's tailgate, wherever it stands: the bags go on and off its cargo area from here.
Place PickupBack() {
    const village::CarModel& car = village::kCars[0];
    const Vec3 offset{0, 0, -(car.hullSize.z / 2 + 1.7f)};
    Vec3 at = car.position + Quat::Euler(car.euler) * offset;
    return {"PickupBack", {at.x, at.z}, car.name, true, offset};
}

// Beside the pickup's rear-left wheel, looking at where it goes.
Place WheelFit() {
    const village::CarModel& car = village::kCars[0];
    Vec3 at = car.position + Quat::Euler(car.euler) * Vec3{-2.3f, 0, village::kRearAxleZ};
    return {"WheelFitPlace", {at.x, at.z}, "WheelGuide"};
}

// The race course: its points and the ring road's corners between them, joined only to
// each other in a loop, and to the main street at the start. Each leg a script drives at
// once must be shorter than the rest of the loop: start to T4, T4 to T8, T8 to the finish.
void AddRaceCourse(std::vector<Place>& places, std::vector<std::pair<std::string, std::string>>& links) {
    const std::pair<int, Vec2> corners[] = {{1, {450, 450}}, {4, {50, 450}}, {6, {50, 50}}, {8, {450, 50}}};
    std::vector<std::string> loop;
    for (size_t i = 0; i < village::kRacePoints.size(); ++i) {
        std::string name = "RaceT" + std::to_string(i);
        places.push_back({name, village::kRacePoints[i], ""});
        loop.push_back(name);
        for (const auto& [after, at] : corners)
            if (after == int(i)) {
                places.push_back({"RaceCorner" + std::to_string(after), at, ""});
                loop.push_back(places.back().name);
            }
    }
    for (size_t i = 0; i < loop.size(); ++i) links.push_back({loop[i], loop[(i + 1) % loop.size()]});
    links.push_back({"RaceT0", "MainEast"});
}

PlaceGraph BuildGraph() {
    std::vector<Place> places = {
        // The cars' driver doors, and the lanes to them off the main street.
        CarDoor("PickupDoor", village::kCars[0]),
        CarDoor("SedanDoor", village::kCars[1]),
        CarDoor("RewardTruckDoor", village::kCars[2]),
        {"CarSeller", {281.5f, 320}, "DedPetr"},
        {"SedanLane", {286, 250}, ""},
        // West of the furniture shop's walls, which close the straight lane to a car once the house
        // stands: a car from the sedan's place drives here first.
        {"SedanBend", {282, 271}, ""},
        {"PickupLane", {371, 250}, ""},
        {"PickupYard", {371, 286}, ""},
        {"TruckLane", {381, 50}, ""},  // on the ring road south of the truck
        WheelFit(),
        PickupBack(),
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
        {"HouseWestNear", {309.2f, 190}, ""},
        {"HouseEastNear", {318.8f, 190}, ""},
        // Through the front door, in line with it (a walker cuts corners by up to a metre),
        // into the two rooms; the partition's doorway is at its north end.
        {"HouseDoorFar", {312.5f, 198.5f}, ""},
        {"HouseDoorStep", {312.5f, 195.5f}, ""},
        {"HouseHall", {312.5f, 191.9f}, ""},
        {"HouseWestRoom", {312, 189.5f}, ""},
        {"HouseInnerDoor", {314.5f, 191.9f}, ""},
        {"HouseEastHall", {315.6f, 191.9f}, ""},
        {"HouseEastRoom", {316.2f, 190}, ""},
        // The scaffold: up the ramp from the south in line with it, along the deck's outer
        // side and by the wall, and over the south wall top into the loft.
        {"ScaffoldYard", {309.7f, 177}, ""},
        {"ScaffoldFoot", {309.7f, 179.5f}, ""},
        {"ScaffoldTop", {309.7f, 186.7f}, ""},
        {"ScaffoldWest", {311.2f, 186.05f}, ""},
        {"ScaffoldMiddle", {314, 186.05f}, ""},
        {"ScaffoldEast", {316.8f, 186.05f}, ""},
        {"EaveWest", {311.2f, 186.7f}, ""},
        {"EaveMiddle", {314, 186.7f}, ""},
        {"EaveEast", {316.8f, 186.7f}, ""},
        {"AtticWest", {312, 188.8f}, ""},
        {"AtticEast", {316, 188.8f}, ""},
        // The fence's pile, reached from the lane east of the plot.
        {"FencePile", {338.5f, 188}, "FencePile"},
        {"AnnaLane", {338.5f, 215}, ""},
        // East of the fence line, in reach of each section's place.
        {"FenceSection0", {334, 178}, "Fence/Section0"},
        {"FenceSection1", {334, 182}, "Fence/Section1"},
        {"FenceSection2", {334, 186}, "Fence/Section2"},
        {"FenceSection3", {334, 190}, "Fence/Section3"},
        {"FenceSection4", {334, 194}, "Fence/Section4"},
        {"FenceSection5", {334, 198}, "Fence/Section5"},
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
        // Степан's barn: the brush on its stand, the bucket, and a spot facing each wall section.
        {"BrushStand", {121, 300.5f}, "Brush"},
        {"PaintBucket", {120, 296.6f}, "Bucket"},
        {"BarnNorth", {110, 305.5f}, "PainterBarn/ColorWall_North/PaintSpot"},
        {"BarnEast", {118.3f, 299}, "PainterBarn/ColorWall_East/PaintSpot"},
        {"BarnSouth", {109.7f, 295}, "PainterBarn/ColorWall_South/PaintSpot"},
        {"BarnWest", {105.7f, 301}, "PainterBarn/ColorWall_West/PaintSpot"},
        // Walker W2: two steps ahead of it and three behind, wherever it is on its way.
        {"WalkerW2Ahead", {182, 257}, "Walker_W2", true, {0, 0, 2}},
        {"WalkerW2Behind", {177, 257}, "Walker_W2", true, {0, 0, -3}},
        // Help and info points: their centres.
        {"HelpBuild", {300, 213}, ""},
        {"HelpGarden", {322, 183}, ""},
        {"HelpCar", {110, 170}, ""},
        {"InfoDump", {430, 426}, ""},
        {"InfoSawmill", {132, 152}, ""},
        {"InfoAdministration", {233, 243}, ""},
        {"InfoRace", {444, 256}, ""},
        // The car jobs: the sawmill's giver and loading zone, the delivery houses' zones (their
        // centres, for the car), the bins (the bag within reach) and the dumpster.
        {"Sawmill", {118, 166}, "SawmillOffice"},
        {"LoadingZone", {132, 140}, ""},
        {"UnloadD1", {380, 300}, ""},
        {"UnloadD2", {330, 360}, ""},
        {"UnloadD3", {160, 262}, ""},
        {"UnloadD4", {420, 205}, ""},
        {"Administration", {242, 243}, ""},
        {"Bin1", {208, 282}, "RubbishBins/RubbishBin_1"},
        {"Bin2", {290, 304}, "RubbishBins/RubbishBin_2"},
        {"Bin3", {356, 242.5f}, "RubbishBins/RubbishBin_3"},
        {"Bin4", {174, 228.5f}, "RubbishBins/RubbishBin_4"},
        {"Bin5", {338, 162.5f}, "RubbishBins/RubbishBin_5"},
        {"Bin6", {262, 184.5f}, "RubbishBins/RubbishBin_6"},
        {"Dumpster", {433.5f, 429}, "Dumpster"},
        // The woodcutter's yard: Иван at his door, the chopping place behind his house.
        {"Woodcutter", {187.6f, 175}, "Villager_Ivan/Figure/Head"},
        {"Woodpile", {186.2f, 153}, "Woodpile"},
        {"Stump", {189.8f, 153}, "StumpSpawn"},  // from here the strike meets a log on the stump
        {"AxeStand", {195.3f, 157}, "WoodcutterAxe"},
        {"FirewoodBox", {194, 170.4f}, "FirewoodBox"},
        {"WoodcutterYard", {190, 168}, ""},   // the lane's end
        {"WoodcutterTurn", {190, 250}, ""},   // the lane leaves the main street
        // The post office's counter and the mailboxes, 1.3 m in front of each slot.
        {"PostOffice", {276, 244.5f}, "PostFront"},
        {"Mailbox_01", {205, 288.7f}, "Mailboxes/Mailbox_01/Slot"},
        {"Mailbox_02", {222, 298.7f}, "Mailboxes/Mailbox_02/Slot"},
        {"Mailbox_03", {280.7f, 298}, "Mailboxes/Mailbox_03/Slot"},
        {"Mailbox_04", {300.7f, 322}, "Mailboxes/Mailbox_04/Slot"},
        {"Mailbox_05", {352, 260.7f}, "Mailboxes/Mailbox_05/Slot"},
        {"Mailbox_06", {362, 233.3f}, "Mailboxes/Mailbox_06/Slot"},
        {"Mailbox_07", {196.7f, 212}, "Mailboxes/Mailbox_07/Slot"},
        {"Mailbox_08", {168, 233.3f}, "Mailboxes/Mailbox_08/Slot"},
        {"Mailbox_09", {342, 153.3f}, "Mailboxes/Mailbox_09/Slot"},
        // Road crossings.
        {"SawmillLaneWest", {50, 160}, ""},  // the sawmill's lane meets the ring road
        {"SawmillLane", {132, 160}, ""},     // the lane between the office and the loading zone
        {"SawmillParking", {146, 160}, ""},  // the lane's end past the office, where a car waits aside
        {"SawmillParkingSide", {146, 164.5f}, ""},  // beside it, so that a walk to or from the car goes round it
        {"MainD3", {160, 250}, ""},          // on the main street in front of the third delivery house
        {"MechanicLane", {50, 210}, ""},     // on the ring road west of Семён's garage, behind the houses
        {"StepanLane", {152, 290}, ""},      // east of Степан's yard, behind the street's houses
        {"StepanTurn", {152, 250}, ""},      // where that gap between the houses meets the main street
        {"RingEastD4", {450, 205}, ""},      // on the ring road beside the fourth
        {"PickupEast", {444, 290}, ""},      // out of the grandfather's yard eastwards, over open ground
        {"DumpRoad", {420, 448}, ""},        // on the northern ring road above the dump, where a car stops
        {"PlotGate", {300, 215}, ""},      // the plot lane outside the gate
        {"GardenNorth", {322, 198}, ""},   // on the plot, east of the house, north of the beds
        {"PlotLaneWest", {250, 215}, ""},  // the plot lane meets the north-south street
        {"BinStreet", {250, 190}, ""},     // on that street beside the sixth bin, where a car waits for bags
        {"MainMailboxes", {362, 250}, ""},  // on the main street between the fifth and sixth mailboxes
        // The fifth and sixth mailboxes stand inside yards: in through the yards' gates.
        {"House08Gate", {356.4f, 255.5f}, ""},
        {"House08Yard", {356.4f, 259.5f}, ""},
        {"House20Gate", {371.1f, 245}, ""},
        {"House20Yard", {371.1f, 241}, ""},
        {"House20Side", {362, 241}, ""},
        // The lane in front of the southern houses, and the ninth mailbox in the last one's yard.
        {"SouthLaneWest", {250, 164}, ""},
        {"House42Gate", {348.35f, 157}, ""},
        {"House42Yard", {348.35f, 152.8f}, ""},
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
        {"FenceSection0", "FencePile"},  {"FenceSection1", "FencePile"}, {"FenceSection2", "FencePile"},
        {"FenceSection3", "FencePile"},  {"FenceSection4", "FencePile"}, {"FenceSection5", "FencePile"},
        {"Zone_Mat_Brick", "Spawn"},     {"Zone_Mat_Brick", "Zone_Mat_Roof"},
        {"Zone_Mat_Roof", "Zone_Mat_Door"}, {"Zone_Mat_Door", "Zone_Mat_Window"},
        {"Zone_Mat_Window", "Zone_Mat_Board"}, {"Zone_Mat_Board", "Zone_Mat_WallBeam"},
        {"Zone_Mat_WallBeam", "Zone_Mat_FloorBoard"}, {"Zone_Mat_FloorBoard", "Zone_Mat_Beam"},
        {"Zone_Mat_Beam", "Zone_Mat_Block"}, {"Zone_Mat_Board", "HouseWest"},
        {"Zone_Mat_Window", "HouseNorthWest"}, {"Zone_Mat_Block", "HouseSouthWest"},
        {"Spawn", "HouseNorthWest"},     {"HouseNorthWest", "HouseNorth"}, {"HouseNorth", "HouseNorthEast"},
        {"HouseNorthEast", "HouseEast"}, {"HouseEast", "HouseSouthEast"},  {"HouseSouthEast", "HouseSouth"},
        {"HouseSouth", "HouseSouthWest"}, {"HouseSouthWest", "HouseWest"}, {"HouseWest", "HouseNorthWest"},
        {"HouseWest", "HouseWestNear"},  {"HouseEast", "HouseEastNear"},
        {"HouseNorthWest", "HouseDoorFar"}, {"HouseDoorFar", "HouseDoorStep"}, {"HouseDoorStep", "HouseHall"},
        {"HouseHall", "HouseWestRoom"},  {"HouseHall", "HouseInnerDoor"}, {"HouseInnerDoor", "HouseEastHall"},
        {"HouseEastHall", "HouseEastRoom"},
        {"Zone_Mat_Block", "ScaffoldYard"}, {"ScaffoldYard", "HouseSouthWest"},
        {"ScaffoldYard", "ScaffoldFoot"},
        {"ScaffoldFoot", "ScaffoldTop"}, {"ScaffoldTop", "ScaffoldWest"},
        {"ScaffoldWest", "ScaffoldMiddle"}, {"ScaffoldMiddle", "ScaffoldEast"}, {"ScaffoldWest", "EaveWest"},
        {"ScaffoldMiddle", "EaveMiddle"}, {"ScaffoldEast", "EaveEast"},     {"EaveWest", "EaveMiddle"},
        {"EaveMiddle", "EaveEast"},      {"EaveWest", "AtticWest"},        {"EaveEast", "AtticEast"},
        {"AtticWest", "AtticEast"},
        {"Grocery", "Centre"},           {"Hardware", "Centre"},          {"FurnitureShop", "Centre"},
        {"Market", "Centre"},            {"VegetableBuyer", "Market"},    {"AppleBuyer", "Market"},
        {"PumpP1", "VillageCentre"},     {"PumpP2", "Spawn"},             {"RoadsideKiosk", "MainEast"},
        {"FarmerStall", "RingSouthEast"}, {"PumpP3", "CrossNorth"},
        {"Valya", "Centre"},               {"Mechanic", "MechanicLane"},
        {"Anna", "AnnaLane"},              {"Olya", "RingNorthEast"},         {"Ring", "Olya"},
        {"Stepan", "StepanLane"},            {"Vadim", "MainEast"},             {"Gena", "RingSouthWest"},
        {"BrushStand", "Stepan"},          {"PaintBucket", "Stepan"},         {"BarnEast", "Stepan"},
        {"BarnSouth", "Stepan"},           {"BarnWest", "BarnSouth"},         {"BarnNorth", "BarnWest"},
        {"BarnEast", "PaintBucket"},       {"BarnSouth", "PaintBucket"},
        {"WalkerW2Ahead", "MainWest"},     {"WalkerW2Behind", "MainWest"},
        {"MushroomBasket", "Gena"},        {"Mushroom1", "Gena"},             {"Mushroom2", "Gena"},
        {"Mushroom3", "Gena"},             {"Mushroom4", "Gena"},             {"Mushroom5", "Gena"},
        {"Mushroom6", "Gena"},
        // From the forest straight to the basket, not through Гена's dialogue.
        {"Mushroom1", "MushroomBasket"}, {"Mushroom2", "MushroomBasket"}, {"Mushroom3", "MushroomBasket"},
        {"Mushroom4", "MushroomBasket"}, {"Mushroom5", "MushroomBasket"}, {"Mushroom6", "MushroomBasket"},             {"HelpBuild", "PlotGate"},         {"HelpGarden", "Spawn"},
        {"HelpCar", "SawmillLaneWest"},    {"InfoDump", "RingNorthEast"},     {"InfoSawmill", "SawmillLane"},
        {"InfoAdministration", "Centre"},  {"InfoRace", "MainEast"},
        {"Centre", "SedanLane"},         {"SedanLane", "SedanDoor"},        {"SedanLane", "CarSeller"},        {"SedanLane", "PickupLane"},
        {"SedanLane", "SedanBend"},      {"SedanBend", "SedanDoor"},
        {"PickupLane", "PickupYard"},    {"PickupYard", "PickupDoor"},      {"CrossSouth", "TruckLane"},
        {"TruckLane", "RingSouthEast"},       {"TruckLane", "RewardTruckDoor"},
        {"Sawmill", "SawmillLane"},      {"LoadingZone", "SawmillLane"}, {"SawmillLane", "SawmillLaneWest"},
        {"SawmillLaneWest", "MainWest"},
        {"SawmillLaneWest", "RingSouthWest"}, {"UnloadD1", "PickupYard"}, {"UnloadD2", "CrossNorth"},
        {"UnloadD3", "MainD3"},          {"MainD3", "MainWest"},         {"MainD3", "Centre"},
        {"UnloadD4", "RingEastD4"},      {"RingEastD4", "MainEast"},     {"RingEastD4", "RingSouthEast"},
        {"Administration", "Centre"},    {"Bin1", "Centre"},             {"Bin2", "CrossNorth"},
        {"Bin3", "MainEast"},            {"Bin4", "MainD3"},             {"Bin5", "FarmerStall"},
        {"Bin6", "PlotLaneWest"},        {"Dumpster", "RingNorthEast"},
        {"PickupYard", "PickupEast"},    {"PickupEast", "MainEast"},     {"UnloadD1", "PickupEast"},
        {"DumpRoad", "RingNorthEast"},   {"Dumpster", "DumpRoad"},
        {"PickupYard", "WheelFitPlace"}, {"PickupYard", "PickupBack"},
        {"PlotLaneWest", "BinStreet"},   {"BinStreet", "Bin6"},
        {"SawmillLane", "SawmillParking"}, {"SawmillLane", "SawmillParkingSide"},
        {"MainMailboxes", "House08Gate"}, {"House08Gate", "House08Yard"}, {"House08Yard", "Mailbox_05"},
        {"MainMailboxes", "House20Gate"}, {"House20Gate", "House20Yard"}, {"House20Yard", "House20Side"},
        {"House20Side", "Mailbox_06"},    {"MainMailboxes", "PickupLane"},
        {"BinStreet", "SouthLaneWest"},  {"SouthLaneWest", "House42Gate"}, {"House42Gate", "House42Yard"},
        {"House42Yard", "Mailbox_09"},
        {"MainMailboxes", "SedanLane"},
        {"Mailbox_04", "Mailbox_03"},    {"Mailbox_03", "SedanLane"},
        {"MechanicLane", "MainWest"},    {"MechanicLane", "SawmillLaneWest"},
        {"StepanLane", "StepanTurn"},    {"StepanTurn", "MainWest"},     {"StepanTurn", "MainD3"},
        {"WoodcutterTurn", "Centre"},    {"WoodcutterTurn", "MainWest"},
        {"WoodcutterYard", "WoodcutterTurn"},
        {"Woodcutter", "WoodcutterYard"}, {"FirewoodBox", "WoodcutterYard"}, {"Stump", "WoodcutterYard"},
        {"Woodpile", "Stump"},           {"AxeStand", "Stump"},            {"PostOffice", "Centre"},
        {"Mailbox_01", "WoodcutterTurn"}, {"Mailbox_02", "WoodcutterTurn"}, {"Mailbox_03", "Centre"},
        {"Mailbox_04", "Centre"},
        {"Mailbox_07", "WoodcutterYard"}, {"Mailbox_08", "WoodcutterTurn"},
        {"PickupYard", "WheelFitPlace"}, {"PickupYard", "Grandpa"},   {"PickupLane", "MainEast"},
    };
    AddRaceCourse(places, links);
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
