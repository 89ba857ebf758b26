#pragma once
// What the village is made of: sizes, places, colours and tuning values. The building
// code in this folder only turns these tables into objects.
#include <array>

#include "platform/base/Color.h"
#include "platform/base/Math.h"

namespace kh::village {

// --- the land ---
constexpr float kWorldSize = 500;           // x and z run from 0 to 500
constexpr Vec3 kCentre{250, 0, 250};        // the map's centre
// The render layer of the map's icons: the map camera sees it, the player's does not.
constexpr int kMapIconsLayer = 8;
constexpr float kMapIconHeight = 30;  // above every roof
constexpr int kHeightSamples = 251;       // 2 m between the physics grid's samples: small items rest on it
constexpr int kDrawnHeightSamples = 126;  // 4 m between drawn samples: the land is flat or gently hilly
constexpr float kRingMin = 50, kRingMax = 450;  // the ring road's rectangle
constexpr float kFlatMargin = 8;            // flat land kept beyond the ring road's centre line
constexpr float kHillRise = 40;             // metres over which the hills rise from the flat
constexpr float kHillHeightMin = 4, kHillHeightMax = 22;
constexpr float kHillNoiseScale = 1.0f / 60;

// --- roads (flat strips a little above the ground) ---
struct RoadStrip {
    const char* name;
    Vec3 centre;
    float lengthX, lengthZ;
};
constexpr float kRoadWidth = 8;
constexpr float kRoadLift = 0.03f;
constexpr float kLaneWidth = 5;
constexpr std::array<RoadStrip, 10> kRoads{{
    {"MainStreet", {250, 0, 250}, 400 + kRoadWidth, kRoadWidth},  // west-east
    {"CrossStreet", {250, 0, 250}, kRoadWidth, 400 + kRoadWidth},  // north-south
    {"RingSouth", {250, 0, kRingMin}, 400 + kRoadWidth, kRoadWidth},
    {"RingNorth", {250, 0, kRingMax}, 400 + kRoadWidth, kRoadWidth},
    {"RingWest", {kRingMin, 0, 250}, kRoadWidth, 400 + kRoadWidth},
    {"RingEast", {kRingMax, 0, 250}, kRoadWidth, 400 + kRoadWidth},
    {"PlotLane", {295, 0, 215}, 90, kLaneWidth},                 // x 250-340, past the plot's gate
    {"SawmillLane", {207, 0, 160}, 314, kLaneWidth},             // from the ring road behind the plot
    {"WoodcutterLane", {190, 0, 207}, kLaneWidth, 78},           // south from the main street
    {"FarmLane", {411, 0, 120}, 78, kLaneWidth},                 // from the ring road to the farm
}};
constexpr float kVergeWidth = 1.2f;  // worn, bare earth either side of a road
constexpr Color kRoadColor{0.55f, 0.5f, 0.44f}, kVergeColor{0.42f, 0.36f, 0.28f};
constexpr Color kGrassColor{0.36f, 0.55f, 0.25f};
constexpr float kGrassDensity = 0.5f, kGrassDistance = 55;

// --- houses: kit houses (ArtKit::HouseLooks) along the streets, fronts to the street ---
struct HouseSpot {
    const char* name;
    Vec2 xz;    // centre of the footprint
    float yaw;  // degrees; 0 turns the front (door, porch) to +z
    int look;   // index into ArtKit::HouseLooks()
    bool yard = true;  // a fenced yard with a bench, a woodpile and a shed
};
// Rural plots about 22 m wide. North of the main street the fronts face south (porches at
// z ~ 258), south of it north (z ~ 242); gaps are kept where the village's places stand
// (the guest house, the shops, the administration, the post office, the lanes).
constexpr float kNorthRowZ = 264, kSouthRowZ = 236;
constexpr std::array<HouseSpot, 42> kHouses{{
    {"House01", {66, kNorthRowZ}, 180, 0},   {"House02", {88, kNorthRowZ}, 180, 1},
    {"House03", {110, kNorthRowZ}, 180, 2},  {"House04", {132, kNorthRowZ}, 180, 3},
    {"House05", {182, kNorthRowZ}, 180, 4},  {"House06", {316, kNorthRowZ}, 180, 5},
    {"House07", {338, kNorthRowZ}, 180, 6},  {"House08", {360, kNorthRowZ}, 180, 7},
    {"House09", {384, kNorthRowZ}, 180, 0},  {"House10", {406, kNorthRowZ}, 180, 2},
    {"House11", {428, kNorthRowZ}, 180, 1},  {"House12", {66, kSouthRowZ}, 0, 3},
    {"House13", {88, kSouthRowZ}, 0, 4},     {"House14", {110, kSouthRowZ}, 0, 5},
    {"House15", {132, kSouthRowZ}, 0, 6},    {"House16", {154, kSouthRowZ}, 0, 7},
    {"House17", {300, kSouthRowZ}, 0, 1},    {"House18", {322, kSouthRowZ}, 0, 0},
    {"House19", {344, kSouthRowZ}, 0, 2},    {"House20", {368, kSouthRowZ}, 0, 3},
    {"House21", {390, kSouthRowZ}, 0, 5},    {"House22", {412, kSouthRowZ}, 0, 4},
    // Along the cross street, fronts to it.
    {"House23", {264, 282}, -90, 6},  {"House24", {264, 304}, -90, 7},  {"House25", {264, 346}, -90, 0},
    {"House26", {264, 368}, -90, 1},  {"House27", {264, 390}, -90, 2},  {"House28", {236, 282}, 90, 3},
    {"House29", {236, 304}, 90, 4},   {"House30", {236, 326}, 90, 5},   {"House31", {236, 348}, 90, 6},
    {"House32", {236, 370}, 90, 7},   {"House33", {236, 200}, 90, 0},   {"House34", {236, 178}, 90, 1},
    {"House35", {236, 156}, 90, 2},   {"House36", {264, 140}, -90, 3},  {"House37", {264, 118}, -90, 4},
    // The plot's neighbours: west of it, east of Anna's yard, and across the back lane.
    {"House38", {273, 188}, 0, 5},    {"AnnaHouse", {350, 186}, 0, 6, false},  {"House40", {300, 148}, 0, 7},
    {"House41", {323, 148}, 0, 2},    {"House42", {346, 148}, 0, 4},
}};

// --- the pond: a bowl in the ground with water in it ---
constexpr Vec3 kPondCentre{420, 0, 400};
constexpr float kPondRadius = 12;
constexpr float kPondDepth = 1.6f;
constexpr float kWaterLevel = -0.5f;

// --- trees in the village (x, z); y comes from the ground; the forest belt is generated ---
struct TreeSpot {
    Vec2 xz;
    int kind;  // TreeKind: 0 birch, 1 pine, 2 apple
};
constexpr std::array<TreeSpot, 40> kTrees{{
    {{120, 300}, 0}, {{135, 320}, 0}, {{209, 294}, 0}, {{210, 335}, 1}, {{140, 190}, 1}, {{170, 170}, 0},
    {{120, 150}, 1}, {{200, 120}, 1}, {{330, 120}, 0}, {{370, 150}, 1}, {{400, 180}, 0}, {{380, 310}, 0},
    {{410, 340}, 1}, {{340, 360}, 0}, {{300, 400}, 1}, {{200, 400}, 0}, {{100, 400}, 1}, {{80, 100}, 1},
    {{420, 90}, 0},  {{284, 200}, 0}, {{338, 204}, 2}, {{356, 176}, 2}, {{266, 176}, 2}, {{282, 176}, 0},
    {{160, 340}, 2}, {{172, 352}, 2}, {{186, 340}, 2}, {{196, 356}, 2}, {{160, 366}, 2}, {{178, 368}, 2},
    {{150, 350}, 2}, {{192, 334}, 2}, {{310, 140}, 0}, {{335, 138}, 1}, {{290, 270}, 0}, {{345, 275}, 0},
    {{120, 275}, 0}, {{400, 225}, 1}, {{100, 225}, 0}, {{225, 165}, 0},
}};
// The invisible walls a few metres inside the map's edge, beyond the forest on the hills.
constexpr float kEdgeWall = 488;                          // x or z of the walls on the far sides
constexpr float kEdgeWallNear = kWorldSize - kEdgeWall;   // and on the near sides
constexpr float kEdgeWallHeight = 80;

// --- shop fronts on the main street: a counter under an awning with the shop's name ---
struct ShopFrontSpot {
    const char* name;
    const char* sign;
    Vec2 xz;
    float yaw;
    Color awning;
};
// The grocery, the hardware and the furniture shop are buildings of the trade code.
constexpr std::array<ShopFrontSpot, 1> kShopFronts{{
    {"PostFront", "Почта", {274, 241.5f}, 0, {0.16f, 0.32f, 0.62f}},
}};
// Name boards on the front walls of the trade code's shop buildings (fronts at z 263.2, eaves a little before).
struct NameBoardSpot {
    const char* name;
    const char* text;
    Vec3 position;
};
constexpr std::array<NameBoardSpot, 2> kShopNameBoards{{
    {"GrocerySign", "Продукты", {240, 0, 262.5f}},
    {"HardwareSign", "Хозтовары", {266, 0, 262.5f}},
}};
constexpr float kNameBoardHeight = 3.6f;  // the lower edge, just over the roof line and the awning
// The administration's board by its door.
constexpr Vec3 kAdministrationSign{236, 0, 240.5f};
constexpr const char* kAdministrationText = "Администрация";

// --- the player's plot and the start of a new game ---
constexpr float kPlotMinX = 290, kPlotMaxX = 330, kPlotMinZ = 170, kPlotMaxZ = 210;
constexpr float kGateMinX = 296, kGateMaxX = 304;  // the opening in the north fence
constexpr Vec3 kSpawn{300, 1.2f, 205};
constexpr float kSpawnYaw = 180;   // facing south, into the plot, the boards and the neighbours' yards
constexpr float kSpawnPitch = 12;  // a little down, so the starter items are in the first look
constexpr Color kPlotColor{0.45f, 0.4f, 0.3f};

// --- the signpost on the plot ---
constexpr Vec3 kSignpostPosition{301.6f, 0, 200.7f};  // close enough to the middle to fit a 4:3 screen
constexpr float kSignpostYaw = -22;  // its board faces the spawn
constexpr Vec2 kSignpostBoard{1.5f, 0.8f};
constexpr const char* kSignpostFace = "Ваш участок";
constexpr float kSignpostReach = 5;
constexpr const char* kSignpostCaption = "ОСМОТРЕТЬ";
constexpr const char* kSignpostMessage = "Ваш участок. Здесь вы построите свой дом.";
constexpr float kSignpostMessageSeconds = 4;
// The notice board beside it: the action button with an info panel.
constexpr Vec3 kNoticeBoardPosition{298.4f, 0, 200.7f};
constexpr float kNoticeBoardYaw = 22;
constexpr Vec2 kNoticeBoardBoard{1.7f, 1.0f};
constexpr const char* kNoticeBoardFace = "Доска объявлений\nНужны помощники:\nрубка дров, почта";
constexpr const char* kNoticeBoardCaption = "ПРОЧИТАТЬ";
constexpr const char* kNoticeBoardInfo = "Доска объявлений: нужны помощники на рубку дров и на почту.";
constexpr const char* kNoticeBoardMessage = "Работу дают в деревне. Спросите у жителей.";

// --- the player ---
constexpr float kBodyHeight = 1.8f, kBodyRadius = 0.35f;
constexpr float kStepOffset = 0.35f, kSlopeLimit = 45;
constexpr float kEyeHeight = 1.6f;
constexpr Vec3 kHoldPoint{0.35f, -0.35f, 0.8f};  // in front of the camera, a little right and down
constexpr float kSpeedMove = 4;
constexpr float kJumpPower = 2.5f;  // with kSpeedMove a jump of about 1.2 m
constexpr float kBobAmplitude = 0.04f;
constexpr float kFieldOfView = 60, kFarClip = 600;
constexpr float kFootstepVolume = 0.6f;

// --- light ---
constexpr Vec3 kSunEuler{50, 150, 0};  // from behind the spawn, so the first look sees lit faces
constexpr Color kSunColor{1, 0.96f, 0.88f};
constexpr float kSunIntensity = 1.1f;
constexpr Color kSkyColor{0.55f, 0.72f, 0.9f};

}  // namespace kh::village
