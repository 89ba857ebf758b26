#pragma once
// The car jobs in the village: the sawmill's firewood delivery and the administration's
// rubbish collection, with their zones, houses, bins and the dump.
#include <array>

#include "platform/base/Color.h"
#include "platform/base/Math.h"
#include "scenes/village/OnFootUiLayout.h"

namespace kh::village {

// The bag's drop button, left of the action button, where a tool's put-back button is.
constexpr UiPlace kDropBagPlace = kToolButtonPlace;
constexpr Vec3 kGiverVolume{4, 3, 4};

// --- the sawmill ---
constexpr Vec2 kSawmillOffice{118, 173};   // the office north of the lane, its door to the south
constexpr Vec2 kSawmillTrigger{118, 166};  // the job giver's volume in front of the door
constexpr Vec2 kLoadingZone{132, 140};
constexpr Vec3 kLoadingZoneSize{10, 4, 10};
constexpr Vec3 kLoadOnPlatform{0, 0.25f, 0};
constexpr float kMapMarkerHeight = 31;  // over the map's other icons

struct UnloadSpot {
    const char* name;
    Vec2 xz;
    bool house;  // the village has no house there: one stands behind the zone
    Vec2 houseXZ;
    float houseYaw;  // the house's front faces the zone
    int look;
};
constexpr Vec3 kUnloadZoneSize{8, 4, 8};
constexpr std::array<UnloadSpot, 4> kUnloadZones{{
    {"UnloadZone_D1", {380, 300}, true, {368, 300}, 90, 3},
    {"UnloadZone_D2", {330, 360}, true, {330, 372}, 180, 6},
    {"UnloadZone_D3", {160, 262}, true, {160, 275}, 180, 2},
    {"UnloadZone_D4", {420, 205}, true, {420, 193}, 0, 5},
}};

// --- the administration and the rubbish ---
constexpr Vec2 kAdministrationTrigger{242, 243};
constexpr Vec2 kAdministrationDoor{238, 240};
constexpr int kAdministrationLook =
    2;  // white plaster without a porch: the door opens straight onto the pavement
constexpr Vec3 kTrashZoneSize{1.62f, 1, 2.02f};
constexpr Vec3 kTrashZoneCentre{0, -0.5f, 0};
constexpr Vec3 kStackedBagSize{0.4f, 0.5f, 0.5f};
constexpr std::array<Vec2, 6> kRubbishBins{
    {{208, 284}, {290, 306}, {356, 240}, {174, 226}, {338, 160}, {262, 182}}};
constexpr Vec2 kDumpster{436, 432};
constexpr Color kBagColor{0.1f, 0.11f, 0.12f};

// --- scattered props ---
constexpr std::array<Vec2, 5> kOrchardCorners{{{150, 330}, {205, 328}, {210, 372}, {165, 382}, {140, 356}}};
constexpr int kApplesMin = 12, kApplesMax = 21;
constexpr std::array<Vec2, 6> kStoneMeadowCorners{
    {{60, 262}, {120, 262}, {120, 290}, {90, 290}, {90, 340}, {60, 340}}};
constexpr int kStonesMin = 20, kStonesMax = 41;
constexpr float kStoneScale = 1.5f;

}  // namespace kh::village
