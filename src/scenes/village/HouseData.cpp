// Where every element of the house stands, module by module, in plan order.
#include <algorithm>
#include <cmath>
#include <utility>

#include "scenes/village/ConstructionData.h"

namespace kh::village {
namespace {

// Indices into kMaterials, where BuildHouse looks up a row's material; the order here must match
// that table's rows.
enum Material { Block, Beam, FloorBoard, WallBeam, Board, Window, Door, Roof, Brick };

constexpr float kEave = 3.4f;  // the roof's eaves stand out this far north and south
// The slope's angle in degrees, from its rise over its run. The length below is the same
// triangle's hypotenuse, so a piece that long, centred on the slope, reaches from eave to ridge.
const float kPitch = std::atan2(kRidge - kWallTop, kEave) * 180.0f / 3.14159265f;
const float kSlopeLength = std::hypot(kRidge - kWallTop, kEave);

// A piece lying on a roof slope: `t` runs from the eave (0) to the ridge (1) on the
// north (+1) or south (-1) side, lifted `lift` above the slope.
ElementSpot OnSlope(float x, float t, int side, float lift, Vec3 size) {
    // With t = 0.5 a piece sits at z = 1.7 or -1.7, halfway between wall top and ridge. The lift
    // is added straight up, not square to the slope.
    float z = float(side) * kEave * (1 - t), y = kWallTop + (kRidge - kWallTop) * t + lift;
    return {{x, y, z}, size, {float(side) * kPitch, 0, 0}};
}

// `hole` (centre and size in house coordinates) cut out of the element, in its own frame;
// the elements with doorways stand unturned.
ElementSpot WithHole(ElementSpot spot, Vec3 holeAt, Vec3 holeSize) {
    spot.holeAt = holeAt - spot.at;
    spot.holeSize = holeSize;
    return spot;
}

// Four layers stacked from kWallBase, the first centred half a layer up. at.y is ignored, and
// size.y must equal kWallLayer for the layers to meet.
std::vector<ElementSpot> WallLayers(Vec3 at, Vec3 size) {
    std::vector<ElementSpot> out;
    for (int i = 0; i < 4; ++i) out.push_back({{at.x, kWallBase + kWallLayer * (float(i) + 0.5f), at.z}, size});
    return out;
}

std::vector<ElementSpot> NorthWall(Vec3 size) {
    std::vector<ElementSpot> out;
    const Vec3 door{kFrontDoorX, kWallBase + kDoorwayHeight / 2, kNorthWallZ};
    const Vec3 hole{kDoorWidth, kDoorwayHeight, 1};
    // Each layer is given the whole doorway; SolidParts cuts away just the share that falls inside
    // the layer and leaves a layer the hole misses in one piece.
    for (const ElementSpot& layer : WallLayers({0, 0, kNorthWallZ}, size))
        out.push_back(WithHole(layer, door, hole));
    return out;
}

// Two boards, from 0.7 to 1.9 and from 1.9 to 3.1 in height, with one doorway through both. They
// are thin along x, so the doorway's width runs along z.
std::vector<ElementSpot> Partition() {
    const Vec3 door{kPartitionX, kWallBase + kDoorwayHeight / 2, kInnerDoorZ};
    const Vec3 hole{1, kDoorwayHeight, kInnerDoorWidth};
    return {WithHole({{kPartitionX, 1.3f, 0}, {0.05f, 1.2f, 5.6f}}, door, hole),
            WithHole({{kPartitionX, 2.5f, 0}, {0.05f, 1.2f, 5.6f}}, door, hole)};
}

}  // namespace

// Splits an element into at most six boxes that fill it around the hole without overlapping,
// measured from its centre. Piece makes both the drawing and the colliders from them, so the two
// agree about the doorway.
std::vector<ElementBox> SolidParts(const ElementSpot& spot) {
    auto axis = [](Vec3& v, int a) -> float& { return a == 0 ? v.x : a == 1 ? v.y : v.z; };
    const Vec3 half = spot.size * 0.5f;
    Vec3 lo = spot.holeAt - spot.holeSize * 0.5f, hi = spot.holeAt + spot.holeSize * 0.5f;
    Vec3 from = -half, to = half;
    // Clip the hole to the element; an empty span on a single axis is enough to show that they
    // don't meet.
    for (int a = 0; a < 3; ++a) {
        axis(lo, a) = std::max(axis(lo, a), axis(from, a));
        axis(hi, a) = std::min(axis(hi, a), axis(to, a));
        if (axis(hi, a) <= axis(lo, a)) return {{{}, spot.size}};  // no hole, or one beside the element
    }
    // Slab by slab: the parts beside the hole along x, then above and below it within its
    // width, then in front of and behind it within its width and height.
    std::vector<ElementBox> parts;
    for (int a = 0; a < 3; ++a) {
        for (auto [a0, a1] : {std::pair{axis(from, a), axis(lo, a)}, std::pair{axis(hi, a), axis(to, a)}}) {
            // Nothing is left on a side where the hole reaches the face: a hole 1 deep in a wall
            // 0.2 thick is clipped to -0.1 and 0.1, so both z spans are zero and make no box.
            if (a1 - a0 < 1e-4f) continue;
            Vec3 p0 = from, p1 = to;
            axis(p0, a) = a0;
            axis(p1, a) = a1;
            parts.push_back({(p0 + p1) * 0.5f, p1 - p0});
        }
        // Narrow the block to the hole's span on this axis, so that the next axis's parts can't
        // overlap those already made.
        axis(from, a) = axis(lo, a);
        axis(to, a) = axis(hi, a);
    }
    return parts;
}

namespace {

}  // namespace

// The first number list of a row holds the modules it depends on, the second those it unblocks, as
// zero-based positions in this vector: 3 is M04. BuildHouse follows the second list recursively,
// so it must not loop, and picks the floor and the door by position (2 and 9). The ids become part
// of the save keys.
std::vector<ModuleRow> HouseModules() {
    // The long walls take the corners: the south wall's inner face lies at -2.9 + 0.1 = -2.8, half
    // the 5.6 length of the walls between.
    const Vec3 northSouth{8, kWallLayer, 0.2f}, eastWest{0.2f, kWallLayer, 5.6f};
    // The roof is layered by lift: rafters at -0.1, battens at 0, sheets at 0.06. The sheets are
    // 0.2 longer than the slope and so run 0.1 past each end.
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
        {"M04", "Северная стена", WallBeam, {2}, {4, 9}, NorthWall(northSouth)},
        {"M05", "Восточная стена", WallBeam, {3}, {5}, WallLayers({3.9f, 0, 0}, eastWest)},
        {"M06", "Южная стена", WallBeam, {4}, {6}, WallLayers({0, 0, -2.9f}, northSouth)},
        {"M07", "Западная стена", WallBeam, {5}, {8, 10}, WallLayers({-3.9f, 0, 0}, eastWest)},
        {"M08", "Перегородка", Board, {2}, {}, Partition()},
        {"M09", "Окна", Window, {3, 4, 5, 6}, {},
         {{{4.05f, 1.9f, 0}, {1, 1, 0.1f}, {0, 90, 0}}, {{1.5f, 1.9f, -3.05f}, {1, 1, 0.1f}},
          {{-1.5f, 1.9f, -3.05f}, {1, 1, 0.1f}}, {{-4.05f, 1.9f, 0}, {1, 1, 0.1f}, {0, 90, 0}}}},
        {"M10", "Входная дверь", Door, {3}, {},
         {{{kFrontDoorX, kWallBase + kDoorHeight / 2, kNorthWallZ}, {kDoorWidth, kDoorHeight, 0.1f}}}},
        // The ceiling lies on the wall tops, its beams let into the walls under it.
        {"M11", "Потолочные балки", Beam, {3, 4, 5, 6}, {11, 12},
         {{{-3, 3.025f, 0}, {0.15f, 0.15f, 6}}, {{0, 3.025f, 0}, {0.15f, 0.15f, 6}},
          {{3, 3.025f, 0}, {0.15f, 0.15f, 6}}}},
        {"M12", "Потолок", Board, {10}, {},
         {{{-2.85f, 3.125f, 0}, {1.9f, 0.05f, 5.6f}}, {{-0.95f, 3.125f, 0}, {1.9f, 0.05f, 5.6f}},
          {{0.95f, 3.125f, 0}, {1.9f, 0.05f, 5.6f}}, {{2.85f, 3.125f, 0}, {1.9f, 0.05f, 5.6f}}}},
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
