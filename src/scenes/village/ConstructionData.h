#pragma once
// The building site's content: the nine materials with their delivery zones, and the
// house's eighteen modules with where each element stands. House coordinates are local
// to the house's centre on the ground (x east, z north), the floor at about 0.65 m.
#include <array>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Math.h"

namespace kh::village {

constexpr Color Rgb(int r, int g, int b) { return {float(r) / 255, float(g) / 255, float(b) / 255, 1}; }

struct MaterialRow {
    const char* name;
    const char* tag;  // also the save key prefix and the material tag
    int cost;
    int count;
    Vec3 unit;   // drawn size of one unit in the zone
    Vec3 box;    // the zone's volume
    float zoneZ;
    const char* surface;
    Color color;
    bool longPiece;  // carried lengthwise
};

inline const std::array<MaterialRow, 9> kMaterials = {{
    {"Бетонные блоки", "Mat_Block", 400, 6, {0.8f, 0.4f, 0.4f}, {2.42f, 0.82f, 0.82f}, 174, "Surf_Concrete",
     Rgb(150, 150, 146), false},
    {"Брус", "Mat_Beam", 350, 11, {3.0f, 0.15f, 0.15f}, {3.02f, 0.62f, 0.62f}, 177.5f, "Surf_Timber",
     Rgb(176, 128, 78), true},
    {"Доска пола", "Mat_FloorBoard", 300, 6, {2.0f, 0.05f, 0.2f}, {2.02f, 0.32f, 0.82f}, 181, "Surf_FloorWood",
     Rgb(172, 128, 88), true},
    {"Стеновой брус", "Mat_WallBeam", 450, 16, {3.0f, 0.2f, 0.2f}, {3.02f, 0.82f, 1.02f}, 184.5f, "Surf_WallWood",
     Rgb(206, 160, 112), true},
    {"Доска", "Mat_Board", 150, 15, {2.0f, 0.05f, 0.15f}, {2.02f, 0.42f, 0.92f}, 188, "Surf_Board",
     Rgb(214, 178, 122), true},
    {"Окна", "Mat_Window", 1500, 4, {1.0f, 1.0f, 0.1f}, {2.02f, 1.02f, 0.42f}, 191.5f, "Surf_Glass",
     Rgb(150, 200, 230), false},
    {"Дверь", "Mat_Door", 2500, 1, {0.9f, 2.0f, 0.1f}, {0.92f, 2.02f, 0.32f}, 195, "Surf_DoorWood",
     Rgb(120, 72, 40), false},
    {"Металлочерепица", "Mat_Roof", 600, 6, {1.2f, 0.05f, 2.0f}, {1.22f, 0.52f, 2.02f}, 198.5f, "Surf_RoofMetal",
     Rgb(150, 40, 36), false},
    {"Кирпич", "Mat_Brick", 100, 4, {0.5f, 0.25f, 0.25f}, {1.02f, 0.52f, 0.52f}, 202, "Surf_Brick",
     Rgb(170, 80, 56), false},
}};

constexpr float kZoneX = 294;
constexpr float kPalletHeight = 0.1f;
constexpr Vec3 kStandPosition{288, 0, 219};
constexpr Vec3 kStandTrigger{8, 3, 8};
constexpr Vec3 kHouseCentre{314, 0, 190};

// One element: centre, size and turn (degrees) in house coordinates. A wall piece with a
// doorway through it keeps the hole in its own frame (centre and size; zero size for none):
// it stays one element, drawn and solid as the boxes around the hole.
struct ElementSpot {
    Vec3 at;
    Vec3 size;
    Vec3 euler{};
    Vec3 holeAt{};
    Vec3 holeSize{};
};

// A box in an element's own frame.
struct ElementBox {
    Vec3 centre;
    Vec3 size;
};
// The solid boxes an element is made of: the element's box less its hole (up to six pieces).
std::vector<ElementBox> SolidParts(const ElementSpot& spot);

struct ModuleRow {
    const char* id;
    const char* name;
    int material;  // index into kMaterials
    std::vector<int> dependencies;        // module indices
    std::vector<int> unblocking;          // module indices
    std::vector<ElementSpot> elements;
};

// Wall layers: 0.6 m of wall each, from the floor at 0.7 m to the wall top at 3.1 m.
constexpr float kWallBase = 0.7f, kWallLayer = 0.6f, kWallTop = 3.1f, kRidge = 4.9f;
// The front doorway through the north wall (x, bottom at the floor, width, the door's
// height), and the doorway through the partition between the two rooms (z, width). The
// doorways stand higher than the door with a transom over it: a walker lifting its feet
// over a step needs its height and the step's.
constexpr float kFrontDoorX = -1.5f, kDoorWidth = 0.9f, kDoorHeight = 2.0f, kDoorwayHeight = 2.2f;
constexpr float kNorthWallZ = 2.9f;
constexpr float kInnerDoorZ = 1.9f, kInnerDoorWidth = 1.0f, kPartitionX = 0.5f;

std::vector<ModuleRow> HouseModules();

}  // namespace kh::village
