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
constexpr int kHeightSamples = 251;         // 2 m between terrain samples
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
constexpr std::array<RoadStrip, 6> kRoads{{
    {"MainStreet", {250, 0, 250}, 400 + kRoadWidth, kRoadWidth},  // west-east
    {"CrossStreet", {250, 0, 250}, kRoadWidth, 400 + kRoadWidth},  // north-south
    {"RingSouth", {250, 0, kRingMin}, 400 + kRoadWidth, kRoadWidth},
    {"RingNorth", {250, 0, kRingMax}, 400 + kRoadWidth, kRoadWidth},
    {"RingWest", {kRingMin, 0, 250}, kRoadWidth, 400 + kRoadWidth},
    {"RingEast", {kRingMax, 0, 250}, kRoadWidth, 400 + kRoadWidth},
}};
constexpr Color kRoadColor{0.42f, 0.38f, 0.33f};
constexpr Color kGrassColor{0.36f, 0.55f, 0.25f};

// --- houses: a box of walls under a gable roof; yaw turns the front to the street ---
struct HouseSpot {
    const char* name;
    Vec3 position;  // centre of the footprint on the ground
    float yaw;      // degrees; 0 faces +z
    Vec3 size;      // width (x), wall height (y), depth (z)
    Color walls;
    Color roof;
};
constexpr Color kWhiteWash{0.92f, 0.9f, 0.84f}, kOchre{0.85f, 0.7f, 0.42f}, kSky{0.6f, 0.75f, 0.85f},
    kLog{0.55f, 0.38f, 0.24f};
constexpr Color kRedRoof{0.6f, 0.2f, 0.16f}, kGreenRoof{0.25f, 0.42f, 0.3f}, kGreyRoof{0.45f, 0.46f, 0.5f};
constexpr std::array<HouseSpot, 12> kHouses{{
    {"House01", {150, 0, 268}, 180, {8, 3, 6}, kWhiteWash, kRedRoof},
    {"House02", {190, 0, 268}, 180, {9, 3, 7}, kLog, kGreyRoof},
    {"House03", {310, 0, 268}, 180, {8, 3, 6}, kSky, kRedRoof},
    {"House04", {350, 0, 268}, 180, {10, 3.2f, 7}, kOchre, kGreenRoof},
    {"House05", {400, 0, 268}, 180, {8, 3, 6}, kLog, kRedRoof},
    {"House06", {110, 0, 232}, 0, {8, 3, 6}, kOchre, kGreyRoof},
    {"House07", {160, 0, 232}, 0, {9, 3, 6}, kWhiteWash, kGreenRoof},
    {"House08", {205, 0, 232}, 0, {8, 3, 7}, kLog, kRedRoof},
    {"House09", {360, 0, 232}, 0, {8, 3, 6}, kSky, kGreyRoof},
    {"House10", {268, 0, 320}, -90, {8, 3, 6}, kWhiteWash, kRedRoof},
    {"House11", {232, 0, 360}, 90, {9, 3.2f, 7}, kOchre, kRedRoof},
    {"House12", {268, 0, 140}, -90, {8, 3, 6}, kLog, kGreenRoof},
}};
constexpr float kRoofHeight = 2;
constexpr float kRoofOverhang = 0.4f;

// --- the pond: a bowl in the ground with water in it ---
constexpr Vec3 kPondCentre{420, 0, 400};
constexpr float kPondRadius = 14;
constexpr float kPondDepth = 1.6f;
constexpr float kWaterLevel = -0.5f;
constexpr Color kWaterColor{0.22f, 0.4f, 0.55f, 0.8f};

// --- trees (x, z); y comes from the ground ---
constexpr std::array<Vec2, 36> kTrees{{
    {120, 300}, {135, 320}, {150, 295}, {210, 330}, {205, 290}, {160, 345}, {140, 190}, {170, 170},
    {120, 150}, {200, 120}, {330, 120}, {370, 150}, {400, 180}, {380, 310}, {410, 340}, {340, 360},
    {300, 400}, {200, 400}, {100, 400}, {80, 100}, {420, 90},  {285, 215}, {340, 200}, {345, 175},
    {30, 250},  {25, 120},  {470, 300}, {480, 140}, {250, 20},  {130, 480}, {380, 475}, {20, 420},
    {60, 30},   {470, 470}, {475, 30},  {230, 470},
}};
constexpr float kTrunkRadius = 0.25f, kTrunkHeight = 2.5f;
constexpr float kCrownRadius = 1.8f, kCrownHeight = 4.5f;
constexpr Color kTrunkColor{0.4f, 0.28f, 0.18f}, kCrownColor{0.2f, 0.42f, 0.18f};

// --- the player's plot and the start of a new game ---
constexpr float kPlotMinX = 290, kPlotMaxX = 330, kPlotMinZ = 170, kPlotMaxZ = 210;
constexpr float kGateMinX = 296, kGateMaxX = 304;  // the opening in the north fence
constexpr Vec3 kSpawn{300, 1.2f, 205};
constexpr float kFenceHeight = 1.1f, kFenceThickness = 0.12f;
constexpr Color kFenceColor{0.5f, 0.4f, 0.3f}, kPlotColor{0.45f, 0.4f, 0.3f};

// --- the signpost on the plot ---
constexpr Vec3 kSignpostPosition{303, 0, 208};
constexpr float kSignpostYaw = 225;  // its board faces the spawn
constexpr float kSignpostReach = 5;
constexpr const char* kSignpostCaption = "ОСМОТРЕТЬ";
constexpr const char* kSignpostMessage = "Ваш участок. Здесь вы построите свой дом.";
constexpr float kSignpostMessageSeconds = 4;
// The notice board beside it: the action button with an info panel.
constexpr Vec3 kNoticeBoardPosition{297, 0, 208};
constexpr float kNoticeBoardYaw = 135;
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
constexpr Vec3 kSunEuler{50, -30, 0};
constexpr Color kSunColor{1, 0.96f, 0.88f};
constexpr float kSunIntensity = 1.1f;
constexpr Color kSkyColor{0.55f, 0.72f, 0.9f};

}  // namespace kh::village
