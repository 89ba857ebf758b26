#include "player/PlayerSceneResets.h"
#include "vehicles/VehicleSceneResets.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/BackpackUi.h"
#include "scenes/village/VillageScene.h"

namespace kh {

Village BuildVillage(SceneBuilder& b) {
    RegisterPlayerSceneResets();
    RegisterVehicleSceneResets();
    Village v;
    village::BuildSky(b, v);
    village::BuildTerrain(b, v);
    village::BuildRoads(b, v);
    village::BuildHouses(b, v);
    village::BuildNature(b, v);
    village::BuildShops(b, v);
    village::BuildWorldEdge(b, v);
    village::BuildPlot(b, v);
    village::BuildOnFootUi(b, v);
    village::BuildManagers(b, v);
    village::BuildPlayerRig(b, v);
    v.backpack = village::BuildBackpack(b, v);
    village::BuildSignpost(b, v);
    village::BuildWorldTime(b, v);
    village::BuildNeeds(b, v);
    village::BuildWaterPumps(b, v);
    village::BuildShopInterface(b, v);
    village::BuildGrocery(b, v);
    village::BuildHardware(b, v);
    village::BuildFarmerStall(b, v);
    village::BuildRoadsideKiosk(b, v);
    village::BuildFurnitureShop(b, v);
    village::BuildMarket(b, v);
    village::BuildDoors(b, v);
    village::BuildGarden(b, v);
    village::BuildFurnishing(b, v);
    village::BuildDrivingUi(b, v);
    village::BuildCars(b, v);
    village::BuildCarSellers(b, v);
    return v;
}

}  // namespace kh
