#pragma once
// The village scene: built area by area. Each area is one function in its own file
// that adds its objects and may read or fill the shared references below (the on-foot
// interface, the player rig) so that later areas can wire themselves to them.
// A new area is a new file and one line in VillageScene.cpp.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Handle.h"
#include "scenes/village/BackpackUi.h"
#include "scenes/village/ShopUi.h"

namespace kh {

class AimDot;
class Button;
class Canvas;
class CharacterController;
class GetInCar;
class SpawnCar;
class Joystick;
class Object;
class PlayerController;
class RectTransform;
class SceneBuilder;
class SceneNode;
class Sprite;
class Terrain;
class Text;
class TimeController;

struct OnFootUi {
    Handle<Canvas> canvas;            // "OnFootUi"
    Handle<Joystick> joystick;        // "Joystick", left
    Handle<RectTransform> lookArea;   // "LookArea", the right half
    Handle<Button> jumpButton;        // "JumpButton", role "jump"
    Handle<Button> actionButton;      // "ActionButton", role "action"; icon on it, caption child "Caption"
    Handle<AimDot> aimDot;            // "AimDot", lit while an action button shows
    Handle<Object> messagePanel;      // "MessageUi/MessagePanel", above the open backpack
    Handle<Text> messageText;         // "MessageText"
    Handle<Text> moneyLabel;          // "MoneyLabel", top right
};

struct PlayerRig {
    Handle<Object> body;              // "Player", tagged "Player"
    Handle<CharacterController> mover;
    Handle<PlayerController> controller;
    Handle<Object> cameraHolder;      // "CameraHolder"
    Handle<Object> camera;            // "MainCamera", tagged "MainCamera"
    Handle<Object> holdPoint;         // "HoldPoint"
};

// The dialogue panel every villager shares, and the info panel of the info points.
struct DialogueUi {
    Handle<Object> panel;           // "DialogPanel"
    Handle<Text> npcText;           // "NpcText"
    Handle<Object> answersPanel;    // "AnswersPanel", a vertical layout
    Handle<Object> answerTemplate;  // the template "AnswerButton", caption child "Caption"
    Handle<Object> infoPanel;       // "PlaceInfoPanel"
    Handle<Text> infoText;          // "PlaceInfoText"
};

// The driving interface ("DrivingHUD", shown while seated) and the evacuation panel.
struct DrivingUi {
    Handle<Object> hud;
    Handle<Button> forward, reverse, left, right, brake, camera, exit;
    Handle<Text> speedLabel;
    Handle<Object> evacuationPanel;
    Handle<Button> evacuatePickup, evacuateSedan, evacuateTruck;
};

struct VillageCars {
    Handle<GetInCar> pickup, sedan, truck;  // "Pickup", "Sedan", "RewardTruck"
    Handle<SpawnCar> sedanSpawn;
};

struct Village {
    Handle<Terrain> terrain;  // "Terrain"; its data also holds the trees
    OnFootUi ui;
    PlayerRig rig;
    BackpackUi backpack;
    ShopUi shops;  // the interface every shop and buyer shares
    Handle<TimeController> clock;  // on "WorldTime"
    DialogueUi dialogue;
    Handle<Object> loadingUi;      // "LoadingUi": the cover of the first seconds (pictures skip it)
    DrivingUi driving;
    VillageCars cars;
    Handle<Button> removeToolButton;  // "RemoveToolButton": puts a lent tool back (SharedRemoveToolButton)
};

// Builds the whole village; returns the shared references (tests look at them).
Village BuildVillage(SceneBuilder& b);

namespace village {

struct UiPlace;

// A panel on the interface with one label inside it (messages, the money, notices).
struct TextPanel {
    Object* panel;
    Text* text;
};
TextPanel BuildTextPanel(const SceneNode& parent, std::string name, std::string labelName, const UiPlace& place,
                         Vec2 inset);
// A job giver's button (inactive), in the job givers' place with its caption in two lines under it.
Button& BuildJobButton(const SceneNode& node, std::shared_ptr<const Sprite> icon);
// A round icon button like the contextual action button, with its caption label under it.
Button& BuildCaptionedRoundButton(const SceneNode& node, const UiPlace& place, const char* role,
                                  std::shared_ptr<const Sprite> icon);

// The areas, in the order the village builds them.
void BuildSky(SceneBuilder& b, Village& v);
void BuildTerrain(SceneBuilder& b, Village& v);
void BuildRoads(SceneBuilder& b, Village& v);
void BuildHouses(SceneBuilder& b, Village& v);
void BuildNature(SceneBuilder& b, Village& v);  // trees, the forest belt and the pond
void BuildPlot(SceneBuilder& b, Village& v);
void BuildOnFootUi(SceneBuilder& b, Village& v);
void BuildManagers(SceneBuilder& b, Village& v);
void BuildPlayerRig(SceneBuilder& b, Village& v);
void BuildSignpost(SceneBuilder& b, Village& v);
void BuildShops(SceneBuilder& b, Village& v);
void BuildWorldEdge(SceneBuilder& b, Village& v);
void BuildNeeds(SceneBuilder& b, Village& v);  // bars, game over, use and drink
void BuildWaterPumps(SceneBuilder& b, Village& v);
void BuildShopInterface(SceneBuilder& b, Village& v);
void BuildGrocery(SceneBuilder& b, Village& v);
void BuildHardware(SceneBuilder& b, Village& v);
void BuildFarmerStall(SceneBuilder& b, Village& v);
void BuildRoadsideKiosk(SceneBuilder& b, Village& v);
void BuildFurnitureShop(SceneBuilder& b, Village& v);
void BuildMarket(SceneBuilder& b, Village& v);
void BuildWorldTime(SceneBuilder& b, Village& v);  // clock, lamps, porch lights, ambience
void BuildDoors(SceneBuilder& b, Village& v);      // doors, the door and use buttons, the lamp switch
void BuildGarden(SceneBuilder& b, Village& v);     // after the backpack: beds, seeds, the plant button
void BuildFurnishing(SceneBuilder& b, Village& v);  // after the backpack: furniture, the wheelbarrow
void BuildDialogueUi(SceneBuilder& b, Village& v);
void BuildGrandpaYard(SceneBuilder& b, Village& v);
void BuildGarage(SceneBuilder& b, Village& v);
void BuildAnnaYard(SceneBuilder& b, Village& v);
void BuildValyaHouse(SceneBuilder& b, Village& v);
void BuildForest(SceneBuilder& b, Village& v);  // Гена, the basket and the mushrooms
void BuildPondMeadow(SceneBuilder& b, Village& v);  // Оля and the ring
void BuildPainterBarn(SceneBuilder& b, Village& v);
void BuildRaceStart(SceneBuilder& b, Village& v);
void BuildHelpPoints(SceneBuilder& b, Village& v);  // help pages, info points, the welcome
void BuildConstructionTrailer(SceneBuilder& b);     // the free bed's cabin on the plot
void BuildSleeping(SceneBuilder& b, Village& v);      // after the needs and the clock: beds and the fade
void BuildAdverts(SceneBuilder& b, Village& v);    // advert controllers, the HUD's advert button
void BuildLoadingCover(SceneBuilder& b, Village& v);  // the first seconds after the menu
void BuildMapView(SceneBuilder& b, Village& v);        // the map button, panel, camera and icons
void BuildSettingsScreen(SceneBuilder& b, Village& v);  // the gear's screen, applied settings, the frame counter
void BuildDrivingUi(SceneBuilder& b, Village& v);  // the driving buttons and the evacuation panel
void BuildCars(SceneBuilder& b, Village& v);       // pickup, sedan, reward truck
void BuildCarSellers(SceneBuilder& b, Village& v); // дед Пётр's sale and the truck's advert panel
void BuildSawmill(SceneBuilder& b, Village& v);        // after the cars: firewood delivery, zones, houses
void BuildAdministration(SceneBuilder& b, Village& v);  // after the cars: the rubbish job, bins and dumpster
void BuildOrchard(SceneBuilder& b, Village& v);         // the scattered apples
void BuildStoneMeadow(SceneBuilder& b, Village& v);     // the scattered stones
void BuildWheelFitting(SceneBuilder& b, Village& v);  // the pickup's wheel fitting place and its lock
void BuildWoodcutterYard(SceneBuilder& b, Village& v);  // Иван's chopping job
void BuildPostOffice(SceneBuilder& b, Village& v);      // the postman's job and the mailboxes
// Last, once every area stands: the job givers that hide each other's buttons find them.
void LinkJobs(SceneBuilder& b, Village& v);
// The put-back button every lent tool shares (the axe, the brush): made by the first who asks.
Button& SharedRemoveToolButton(SceneBuilder& b, Village& v);
void BuildWalkers(SceneBuilder& b, Village& v);     // the strollers and the way ahead of each
void BuildFacingCamera(SceneBuilder& b, Village& v);  // last: heads, plates, markers turned to the camera

// Ground height of the village at (x, z): flat inside the ring road, hills outside,
// the pond's bowl. The terrain is made from it; areas use it to stand things on the ground.
float GroundHeight(float x, float z);

}  // namespace village
}  // namespace kh
