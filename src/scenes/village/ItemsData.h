#pragma once
// The village's item catalogue: what each item is, how it looks in the world, in the
// backpack and in the hand. The index in kItems is the item's itemID.
#include <array>
#include <initializer_list>
#include <string_view>

#include "platform/base/Color.h"
#include "platform/base/Math.h"

namespace kh::village {

enum class ItemShape { Box, Cylinder, Sphere };

struct ItemRecipe {
    const char* templateName;  // also the object name of the copies lying in the village
    const char* name;
    const char* description;
    const char* type;  // "NonRemovable", "Needs" or empty
    int cost;
    int maxStackSize;
    ItemShape shape;
    Vec3 size;  // metres: box sides, or diameter and height for a cylinder, diameter for a sphere
    Color color;
    Vec3 holdPosition;  // local pose at the hold point
    Vec3 holdRotation;
    std::initializer_list<std::string_view> icon;  // 12 x 12 mask, top row first
    Color iconInk;
};

// Ids are indices: never reorder, only append.
enum ItemId : int { kBread = 0, kWaterBottle, kApple, kFirstAidKit, kPlanks, kCarKeys, kItemCount };

inline const std::array<ItemRecipe, kItemCount> kItems{{
    {"Item_Bread", "Хлеб", "Свежий хлеб из пекарни. Утоляет голод.", "Needs", 40, 20, ItemShape::Box,
     {0.28f, 0.12f, 0.14f}, {0.72f, 0.5f, 0.26f}, {0, 0, 0}, {0, 90, 0},
     {"            ", "            ", "   ######   ", "  ########  ", " ##.##.##.# ", " ########## ",
      " ########## ", " ########## ", "  ########  ", "            ", "            ", "            "},
     {0.72f, 0.5f, 0.26f}},
    {"Item_WaterBottle", "Бутылка воды", "Чистая питьевая вода. Утоляет жажду.", "Needs", 30, 20,
     ItemShape::Cylinder, {0.08f, 0.28f, 0.08f}, {0.35f, 0.6f, 0.9f, 0.9f}, {0, 0, 0}, {0, 0, 0},
     {"    ####    ", "    ####    ", "     ##     ", "    ####    ", "   ######   ", "   ######   ",
      "   ######   ", "   ######   ", "   ######   ", "   ######   ", "   ######   ", "    ####    "},
     {0.35f, 0.6f, 0.9f}},
    {"Item_Apple", "Яблоко", "Спелое яблоко с местного сада.", "Needs", 15, 50, ItemShape::Sphere,
     {0.12f, 0.12f, 0.12f}, {0.8f, 0.15f, 0.12f}, {0, 0, 0}, {0, 0, 0},
     {"      #     ", "     #      ", "  ### ###   ", " ########## ", " ########## ", "############",
      "############", "############", " ########## ", " ########## ", "  ########  ", "   ##  ##   "},
     {0.8f, 0.15f, 0.12f}},
    {"Item_FirstAidKit", "Аптечка", "Бинты и лекарства. Восстанавливает здоровье.", "Needs", 250, 5,
     ItemShape::Box, {0.26f, 0.18f, 0.08f}, {0.92f, 0.92f, 0.9f}, {0, 0, 0}, {0, 0, 0},
     {"            ", "    ####    ", " ########## ", " ####..#### ", " ####..#### ", " #........# ",
      " #........# ", " ####..#### ", " ####..#### ", " ########## ", "            ", "            "},
     {0.85f, 0.15f, 0.15f}},
    {"Item_Planks", "Доски", "Струганые сосновые доски.", "", 60, 100, ItemShape::Box, {1.2f, 0.08f, 0.2f},
     {0.75f, 0.58f, 0.38f}, {0.1f, 0, 0.2f}, {0, 80, 0},
     {"            ", "############", "############", "            ", "############", "############",
      "            ", "############", "############", "            ", "            ", "            "},
     {0.75f, 0.58f, 0.38f}},
    {"Item_CarKeys", "Ключи от машины", "Ключи от вашей машины. Их нельзя выкинуть.", "NonRemovable", 0, 1,
     ItemShape::Box, {0.05f, 0.015f, 0.11f}, {0.6f, 0.62f, 0.66f}, {0, 0, 0}, {0, 0, 0},
     {"   ####     ", "  #    #    ", "  #    #    ", "   ####     ", "    ##      ", "    ##      ",
      "    ####    ", "    ##      ", "    ###     ", "    ##      ", "            ", "            "},
     {0.45f, 0.47f, 0.52f}},
}};

constexpr int kIconScale = 8;  // 12 x 12 cells of 8 pixels: 96-pixel icons
constexpr Color kIconPaper{0.24f, 0.26f, 0.3f, 1};  // the slot's own colour, so an icon fills its slot

// Items lying near the spawn for a new player, as (item, offset from the spawn on the ground).
struct StarterItem {
    const char* objectName;  // unique: scripts look at it by name
    ItemId id;
    Vec2 offsetXZ;
};
inline constexpr std::array<StarterItem, 5> kStarterItems{{
    // In an arc in front of the spawn, between the two boards; the straight path south stays clear.
    {"StarterBread", kBread, {-1.15f, -3.8f}},
    {"StarterWater", kWaterBottle, {-0.65f, -3.2f}},
    {"StarterApple", kApple, {0.6f, -3.0f}},
    {"StarterFirstAidKit", kFirstAidKit, {1.05f, -3.9f}},
    {"StarterPlanks", kPlanks, {-1.5f, -3.15f}},
}};

}  // namespace kh::village
