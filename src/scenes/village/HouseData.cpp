// Where every element of the house stands, module by module, in plan order.
#include <cmath>

#include "scenes/village/ConstructionData.h"

namespace kh::village {
namespace {

enum Material { Block, Beam, FloorBoard, WallBeam, Board, Window, Door, Roof, Brick };

constexpr float kEave = 3.4f;  // the roof's eaves stand out this far north and south
const float kPitch = std::atan2(kRidge - kWallTop, kEave) * 180.0f / 3.14159265f;
const float kSlopeLength = std::hypot(kRidge - kWallTop, kEave);

// A piece lying on a roof slope: `t` runs from the eave (0) to the ridge (1) on the
// north (+1) or south (-1) side, lifted `lift` above the slope.
ElementSpot OnSlope(float x, float t, int side, float lift, Vec3 size) {
    float z = float(side) * kEave * (1 - t), y = kWallTop + (kRidge - kWallTop) * t + lift;
    return {{x, y, z}, size, {float(side) * kPitch, 0, 0}};
}

std::vector<ElementSpot> WallLayers(Vec3 at, Vec3 size) {
    std::vector<ElementSpot> out;
    for (int i = 0; i < 4; ++i) out.push_back({{at.x, kWallBase + kWallLayer * (float(i) + 0.5f), at.z}, size});
    return out;
}

}  // namespace

std::vector<ModuleRow> HouseModules() {
    const Vec3 northSouth{8, kWallLayer, 0.2f}, eastWest{0.2f, kWallLayer, 5.6f};
    const float mid = 0.5f;  // a slope's middle
    return {
        {"M01", "Фундамент", Block, {}, {1, 16},
         {{{-3.6f, 0.25f, 2.6f}, {0.6f, 0.5f, 0.6f}}, {{0, 0.25f, 2.6f}, {0.6f, 0.5f, 0.6f}},
          {{3.6f, 0.25f, 2.6f}, {0.6f, 0.5f, 0.6f}}, {{-3.6f, 0.25f, -2.6f}, {0.6f, 0.5f, 0.6f}},
          {{0, 0.25f, -2.6f}, {0.6f, 0.5f, 0.6f}}, {{3.6f, 0.25f, -2.6f}, {0.6f, 0.5f, 0.6f}}}},
        {"M02", "Лаги пола", Beam, {0}, {2},
         {{{0, 0.575f, 2.6f}, {8, 0.15f, 0.15f}}, {{0, 0.575f, 0.87f}, {8, 0.15f, 0.15f}},
          {{0, 0.575f, -0.87f}, {8, 0.15f, 0.15f}}, {{0, 0.575f, -2.6f}, {8, 0.15f, 0.15f}}}},
        {"M03", "Пол", FloorBoard, {1}, {3, 7},
         {{{0, 0.675f, -2.5f}, {8, 0.05f, 1}}, {{0, 0.675f, -1.5f}, {8, 0.05f, 1}}, {{0, 0.675f, -0.5f}, {8, 0.05f, 1}},
          {{0, 0.675f, 0.5f}, {8, 0.05f, 1}}, {{0, 0.675f, 1.5f}, {8, 0.05f, 1}}, {{0, 0.675f, 2.5f}, {8, 0.05f, 1}}}},
        {"M04", "Северная стена", WallBeam, {2}, {4, 9}, WallLayers({0, 0, 2.9f}, northSouth)},
        {"M05", "Восточная стена", WallBeam, {3}, {5}, WallLayers({3.9f, 0, 0}, eastWest)},
        {"M06", "Южная стена", WallBeam, {4}, {6}, WallLayers({0, 0, -2.9f}, northSouth)},
        {"M07", "Западная стена", WallBeam, {5}, {8, 10}, WallLayers({-3.9f, 0, 0}, eastWest)},
        {"M08", "Перегородка", Board, {2}, {},
         {{{mid, 1.3f, 0}, {0.05f, 1.2f, 5.6f}}, {{mid, 2.5f, 0}, {0.05f, 1.2f, 5.6f}}}},
        {"M09", "Окна", Window, {3, 4, 5, 6}, {},
         {{{4.05f, 1.9f, 0}, {1, 1, 0.1f}, {0, 90, 0}}, {{1.5f, 1.9f, -3.05f}, {1, 1, 0.1f}},
          {{-1.5f, 1.9f, -3.05f}, {1, 1, 0.1f}}, {{-4.05f, 1.9f, 0}, {1, 1, 0.1f}, {0, 90, 0}}}},
        {"M10", "Входная дверь", Door, {3}, {}, {{{-1.5f, 1.7f, 3.05f}, {0.9f, 2, 0.1f}}}},
        {"M11", "Потолочные балки", Beam, {3, 4, 5, 6}, {11, 12},
         {{{-3, 3.175f, 0}, {0.15f, 0.15f, 6}}, {{0, 3.175f, 0}, {0.15f, 0.15f, 6}},
          {{3, 3.175f, 0}, {0.15f, 0.15f, 6}}}},
        {"M12", "Потолок", Board, {10}, {},
         {{{-2.85f, 3.275f, 0}, {1.9f, 0.05f, 5.6f}}, {{-0.95f, 3.275f, 0}, {1.9f, 0.05f, 5.6f}},
          {{0.95f, 3.275f, 0}, {1.9f, 0.05f, 5.6f}}, {{2.85f, 3.275f, 0}, {1.9f, 0.05f, 5.6f}}}},
        {"M13", "Стропила", Beam, {10}, {13, 15},
         {OnSlope(-3.6f, mid, 1, -0.1f, {0.15f, 0.15f, kSlopeLength}),
          OnSlope(-3.6f, mid, -1, -0.1f, {0.15f, 0.15f, kSlopeLength}),
          OnSlope(3.6f, mid, 1, -0.1f, {0.15f, 0.15f, kSlopeLength}),
          OnSlope(3.6f, mid, -1, -0.1f, {0.15f, 0.15f, kSlopeLength})}},
        {"M14", "Обрешётка", Board, {12}, {14},
         {OnSlope(0, 0.3f, 1, 0, {8.4f, 0.06f, 0.3f}), OnSlope(0, 0.9f, 1, 0, {8.4f, 0.06f, 0.3f}),
          OnSlope(0, 0.3f, -1, 0, {8.4f, 0.06f, 0.3f}), OnSlope(0, 0.9f, -1, 0, {8.4f, 0.06f, 0.3f})}},
        {"M15", "Кровля", Roof, {13}, {17},
         {OnSlope(-2.8f, mid, 1, 0.06f, {2.8f, 0.05f, kSlopeLength + 0.2f}),
          OnSlope(0, mid, 1, 0.06f, {2.8f, 0.05f, kSlopeLength + 0.2f}),
          OnSlope(2.8f, mid, 1, 0.06f, {2.8f, 0.05f, kSlopeLength + 0.2f}),
          OnSlope(-2.8f, mid, -1, 0.06f, {2.8f, 0.05f, kSlopeLength + 0.2f}),
          OnSlope(0, mid, -1, 0.06f, {2.8f, 0.05f, kSlopeLength + 0.2f}),
          OnSlope(2.8f, mid, -1, 0.06f, {2.8f, 0.05f, kSlopeLength + 0.2f})}},
        {"M16", "Фронтоны", Board, {12}, {},
         {{{3.95f, 3.6f, 0}, {0.05f, 0.9f, 3.4f}}, {{-3.95f, 3.6f, 0}, {0.05f, 0.9f, 3.4f}}}},
        {"M17", "Крыльцо", Board, {0}, {},
         {{{-1.5f, 0.55f, 3.35f}, {2, 0.1f, 0.5f}}, {{-1.5f, 0.35f, 3.85f}, {2, 0.1f, 0.5f}},
          {{-1.5f, 0.15f, 4.35f}, {2, 0.1f, 0.5f}}}},
        {"M18", "Печная труба", Brick, {14}, {},
         {{{2, 4.65f, -1}, {0.6f, 0.5f, 0.6f}}, {{2, 5.15f, -1}, {0.6f, 0.5f, 0.6f}},
          {{2, 5.65f, -1}, {0.6f, 0.5f, 0.6f}}, {{2, 6.15f, -1}, {0.6f, 0.5f, 0.6f}}}},
    };
}

}  // namespace kh::village
