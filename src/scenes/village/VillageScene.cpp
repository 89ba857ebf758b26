/*
 * Assembles the whole village by running its area builders one after another over a single Village
 * value. A builder adds its objects through the scene builder and may store references in that
 * value or read those stored earlier, so the list is a dependency order as well as a sequence.
 * Moving a call ahead of the one that fills its references would wire it to handles not yet set.
 * The finished value goes back to the caller.
 */
#include "player/PlayerSceneResets.h"
#include "vehicles/VehicleSceneResets.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/BackpackUi.h"
#include "scenes/village/ConstructionSite.h"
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
    // The one area whose references come back as a result and are stored here. BuildValyaHouse
    // takes the inventory, save, button and panel from v.backpack for its hand-over, so this has
    // to run before it.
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
    // Goes ahead of the villagers: AddDialogue reads v.dialogue at the moment a villager is built.
    village::BuildDialogueUi(b, v);
    village::BuildGrandpaYard(b, v);
    village::BuildGarage(b, v);
    village::BuildAnnaYard(b, v);
    village::BuildValyaHouse(b, v);
    village::BuildForest(b, v);
    village::BuildPondMeadow(b, v);
    village::BuildPainterBarn(b, v);
    village::BuildRaceStart(b, v);
    village::BuildHelpPoints(b, v);
    village::BuildMaterialStand(b, v);
    village::BuildHouse(b, v);
    village::BuildFence(b, v);
    village::BuildBench(b, v);
    village::BuildConstructionTrailer(b);
    village::BuildSleeping(b, v);
    village::BuildMapView(b, v);
    village::BuildSettingsScreen(b, v);
    village::BuildDrivingUi(b, v);
    village::BuildCars(b, v);
    village::BuildCarSellers(b, v);
    village::BuildSawmill(b, v);
    village::BuildAdministration(b, v);
    village::BuildOrchard(b, v);
    village::BuildStoneMeadow(b, v);
    village::BuildWheelFitting(b, v);  // after the cars: the pickup's fitting place and lock
    village::BuildWoodcutterYard(b, v);
    village::BuildPostOffice(b, v);
    village::BuildAdverts(b, v);  // after the panels whose buttons offer its adverts
    village::BuildLoadingCover(b, v);
    village::LinkJobs(b, v);  // after every area: the job givers hide each other's buttons
    village::BuildWalkers(b, v);
    village::BuildFacingCamera(b, v);  // after every area: it finds the markers they made
    return v;
}

}  // namespace kh
