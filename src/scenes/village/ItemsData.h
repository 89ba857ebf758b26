/*
 * Constant tables from which the item templates are made, so that adding an item is largely a
 * matter of adding data. Each row of kItems describes one item, and only its position ties it to
 * its ItemId. Smaller tables keyed by id add what just some items have: tags, a kind name, an
 * effect on a need. The catalogue code reads a row, builds the template and then searches those
 * tables for the same id. A last table lists the things that lie near the spawn.
 */
#pragma once
// The village's item catalogue: what each item is, how it looks in the world, in the
// backpack and in the hand. The index in kItems is the item's itemID.
#include <array>
#include <string_view>

#include "platform/base/Color.h"
#include "needs/NeedItem.h"
#include "platform/base/Math.h"

namespace kh::village {

enum class ItemShape { Box, Cylinder, Sphere };

using IconMask = std::array<std::string_view, 12>;  // 12 x 12, top row first

// Rows fill this struct by position, so a field put in the middle shifts the values after it in
// each row of kItems. The reference member also rules out assigning one recipe to another.
struct ItemRecipe {
    // Must be unique, since the catalogue looks up existing templates by it. The icon's sprite is
    // named after it too, as in "Item_BreadIcon".
    const char* templateName;  // also the object name of the copies lying in the village
    const char* name;
    const char* description;
    // Compared as text, so a misspelt word still compiles. "Furniture" also moves the collider and
    // the default box up to stand on the pivot; the other types are centred on it.
    const char* type;  // "NonRemovable", "Needs", "Seed", "Vegetable", "Material", "Quest", "Furniture"
    int cost;
    int maxStackSize;
    ItemShape shape;
    // The collider takes these sides as well, with x and z raised to at least 0.22 m.
    Vec3 size;  // metres: box sides, or diameter and height for a cylinder, diameter for a sphere
    // The base tint from which a model may derive its shades, such as 0.85 of it under a table
    // top. The water bottle's model uses fixed colours instead.
    Color color;
    Vec3 holdPosition;  // local pose at the hold point
    // The sausage, 0.3 m long along y, is laid on its side by 90 about z.
    Vec3 holdRotation;
    // A reference, so that rows can share one mask; what it names must live as long as the table,
    // as the constants below do.
    const IconMask& icon;
    // Apart from color so that the two may differ: the first-aid kit is a nearly white box with a
    // red icon.
    Color iconInk;
};

// Keep each row at 12 characters: the type fixes the number of rows but not their length. A
// thirteenth row would not compile, while a missing one would become an empty view.
inline constexpr IconMask kBreadIcon{"            ", "            ", "   ######   ", "  ########  ", " ##.##.##.# ", " ########## ", " ########## ", " ########## ", "  ########  ", "            ", "            ", "            "};
inline constexpr IconMask kBottleIcon{"    ####    ", "    ####    ", "     ##     ", "    ####    ", "   ######   ", "   ######   ", "   ######   ", "   ######   ", "   ######   ", "   ######   ", "   ######   ", "    ####    "};
// Shared by the apple and the tomato; only the ink tells them apart.
inline constexpr IconMask kAppleIcon{"      #     ", "     #      ", "  ### ###   ", " ########## ", " ########## ", "############", "############", "############", " ########## ", " ########## ", "  ########  ", "   ##  ##   "};
inline constexpr IconMask kFirstAidIcon{"            ", "    ####    ", " ########## ", " ####..#### ", " ####..#### ", " #........# ", " #........# ", " ####..#### ", " ####..#### ", " ########## ", "            ", "            "};
inline constexpr IconMask kPlanksIcon{"            ", "############", "############", "            ", "############", "############", "            ", "############", "############", "            ", "            ", "            "};
inline constexpr IconMask kKeysIcon{"   ####     ", "  #    #    ", "  #    #    ", "   ####     ", "    ##      ", "    ##      ", "    ####    ", "    ##      ", "    ###     ", "    ##      ", "            ", "            "};
inline constexpr IconMask kSausageIcon{"            ", "         ## ", "       #### ", "     ###### ", "    ######  ", "   ######   ", "  ######    ", " ######     ", " #####      ", "  ###       ", " #          ", "            "};
inline constexpr IconMask kCanIcon{"            ", "   ######   ", "   #....#   ", "   ######   ", "   ##..##   ", "   #.##.#   ", "   ##..##   ", "   #.##.#   ", "   ##..##   ", "   ######   ", "   #....#   ", "   ######   "};
// Shared by all four "Seed" items, each with its own ink.
inline constexpr IconMask kSeedBagIcon{"            ", "   ######   ", "    ####    ", "   ######   ", "  ########  ", "  ##.##.##  ", "  ########  ", "  #.##.###  ", "  ########  ", "  ########  ", "   ######   ", "            "};
inline constexpr IconMask kRootIcon{"   #  #  #  ", "    # # #   ", "     ###    ", "    ####    ", "   ######   ", "  ########  ", "  ########  ", "  ########  ", "   ######   ", "    ####    ", "            ", "            "};
inline constexpr IconMask kCarrotIcon{"    # # #   ", "     ###    ", "    #####   ", "    #####   ", "    ####    ", "     ###    ", "     ###    ", "     ##     ", "     ##     ", "      #     ", "            ", "            "};
inline constexpr IconMask kWheelIcon{"   ######   ", "  ########  ", " ###....### ", "###......###", "##...##...##", "##..####..##", "##..####..##", "##...##...##", "###......###", " ###....### ", "  ########  ", "   ######   "};
inline constexpr IconMask kBedIcon{"            ", "            ", "##          ", "##..        ", "##..######  ", "############", "############", "##        ##", "##        ##", "            ", "            ", "            "};
inline constexpr IconMask kLampIcon{"    ####    ", "   ######   ", "  ########  ", " ########## ", "     ##     ", "     ##     ", "     ##     ", "     ##     ", "     ##     ", "   ######   ", "  ########  ", "            "};
inline constexpr IconMask kTableIcon{"            ", "            ", "            ", "############", "############", " ##      ## ", " ##      ## ", " ##      ## ", " ##      ## ", " ##      ## ", "            ", "            "};
inline constexpr IconMask kChairIcon{"   ##       ", "   ##       ", "   ##       ", "   ##       ", "   ##       ", "   ######## ", "   ######## ", "   ##    ## ", "   ##    ## ", "   ##    ## ", "            ", "            "};
inline constexpr IconMask kWardrobeIcon{"  ########  ", "  ########  ", "  ###..###  ", "  ###..###  ", "  ###..###  ", "  ##.##.##  ", "  ###..###  ", "  ###..###  ", "  ###..###  ", "  ########  ", "  #      #  ", "            "};
inline constexpr IconMask kSofaIcon{"            ", "            ", "  ########  ", "  ########  ", "##########  ", "############", "############", "############", "##        ##", "            ", "            ", "            "};
inline constexpr IconMask kRugIcon{"            ", "            ", "############", "#..........#", "#.########.#", "#.#......#.#", "#.#......#.#", "#.########.#", "#..........#", "############", "            ", "            "};

// The planks and the wheel give their own position instead.
constexpr Vec3 kHand{0.35f, -0.35f, 0.7f};  // where most items hang in the hand

// Ids are indices: never reorder, only append.
enum ItemId : int {
    // A plain enum, so ids convert to int by themselves where they are compared with an itemID.
    // Counting starts at 0, which makes kApple 5 and its recipe the sixth row.
    kBread = 0, kSausage, kWaterBottle, kEnergyDrink, kFirstAidKit, kApple, kRadishSeeds, kCarrotSeeds,
    kSeedPotato, kTomatoSeeds, kRadish, kCarrot, kPotato, kTomato, kPlanks, kWheel, kCarKeys, kBed, kLamp,
    kTable, kChair, kWardrobe, kSofa, kRug, kItemCount
};

// The count comes from kItemCount. A row too many doesn't compile, nor does one too few, because
// the missing recipe would have no icon to bind. Two swapped rows do compile, and each item then
// gets the other's id.
inline const std::array<ItemRecipe, kItemCount> kItems{{
    {"Item_Bread", "Хлеб", "Восстанавливает сытость (+25).", "Needs", 60, 20, ItemShape::Box, {0.28f, 0.12f, 0.14f}, {0.72f, 0.5f, 0.26f}, kHand, {0, 90, 0}, kBreadIcon, {0.72f, 0.5f, 0.26f}},
    {"Item_Sausage", "Колбаса", "Восстанавливает сытость (+45).", "Needs", 150, 10, ItemShape::Cylinder, {0.06f, 0.3f, 0.06f}, {0.62f, 0.22f, 0.2f}, kHand, {0, 0, 90}, kSausageIcon, {0.7f, 0.25f, 0.22f}},
    {"Item_WaterBottle", "Бутылка воды", "Утоляет жажду (+35).", "Needs", 40, 20, ItemShape::Cylinder, {0.08f, 0.28f, 0.08f}, {0.35f, 0.6f, 0.9f, 0.9f}, kHand, {0, 0, 0}, kBottleIcon, {0.35f, 0.6f, 0.9f}},
    {"Item_EnergyDrink", "Энергетик", "Снимает усталость (+30).", "Needs", 120, 10, ItemShape::Cylinder, {0.07f, 0.16f, 0.07f}, {0.2f, 0.75f, 0.35f}, kHand, {0, 0, 0}, kCanIcon, {0.2f, 0.75f, 0.35f}},
    {"Item_FirstAidKit", "Аптечка", "Восстанавливает здоровье (+50).", "Needs", 400, 5, ItemShape::Box, {0.26f, 0.18f, 0.08f}, {0.92f, 0.92f, 0.9f}, kHand, {0, 0, 0}, kFirstAidIcon, {0.85f, 0.15f, 0.15f}},
    {"Item_Apple", "Яблоко", "Спелое яблоко из сада. Утоляет голод (+8).", "Needs", 15, 100, ItemShape::Sphere, {0.12f, 0.12f, 0.12f}, {0.8f, 0.15f, 0.12f}, kHand, {0, 0, 0}, kAppleIcon, {0.8f, 0.15f, 0.12f}},
    {"Item_RadishSeeds", "Семена редиса", "Растёт 1 мин. Сажать на грядку.", "Seed", 20, 100, ItemShape::Box, {0.1f, 0.14f, 0.02f}, {0.85f, 0.3f, 0.45f}, kHand, {0, 0, 0}, kSeedBagIcon, {0.85f, 0.3f, 0.45f}},
    {"Item_CarrotSeeds", "Семена моркови", "Растёт 5 мин. Сажать на грядку.", "Seed", 30, 100, ItemShape::Box, {0.1f, 0.14f, 0.02f}, {0.95f, 0.55f, 0.15f}, kHand, {0, 0, 0}, kSeedBagIcon, {0.95f, 0.55f, 0.15f}},
    {"Item_SeedPotato", "Семенной картофель", "Растёт 15 мин. Сажать на грядку.", "Seed", 40, 100, ItemShape::Box, {0.1f, 0.14f, 0.02f}, {0.7f, 0.55f, 0.35f}, kHand, {0, 0, 0}, kSeedBagIcon, {0.7f, 0.55f, 0.35f}},
    {"Item_TomatoSeeds", "Семена томатов", "Растёт 30 мин. Сажать на грядку.", "Seed", 60, 100, ItemShape::Box, {0.1f, 0.14f, 0.02f}, {0.85f, 0.2f, 0.15f}, kHand, {0, 0, 0}, kSeedBagIcon, {0.85f, 0.2f, 0.15f}},
    {"Item_Radish", "Редис", "Свежий редис с грядки.", "Vegetable", 25, 100, ItemShape::Sphere, {0.05f, 0.05f, 0.05f}, {0.85f, 0.2f, 0.35f}, kHand, {0, 0, 0}, kRootIcon, {0.85f, 0.2f, 0.35f}},
    {"Item_Carrot", "Морковь", "Сладкая морковь с грядки.", "Vegetable", 45, 100, ItemShape::Cylinder, {0.04f, 0.16f, 0.04f}, {0.95f, 0.5f, 0.1f}, kHand, {0, 0, 0}, kCarrotIcon, {0.95f, 0.5f, 0.1f}},
    {"Item_Potato", "Картофель", "Картофель с грядки.", "Vegetable", 60, 100, ItemShape::Sphere, {0.07f, 0.07f, 0.07f}, {0.7f, 0.55f, 0.33f}, kHand, {0, 0, 0}, kRootIcon, {0.7f, 0.55f, 0.33f}},
    {"Item_Tomato", "Помидор", "Спелый помидор с грядки.", "Vegetable", 100, 100, ItemShape::Sphere, {0.08f, 0.08f, 0.08f}, {0.9f, 0.15f, 0.1f}, kHand, {0, 0, 0}, kAppleIcon, {0.9f, 0.15f, 0.1f}},
    {"Item_Planks", "Доски", "Струганые доски для скамейки.", "Material", 120, 50, ItemShape::Box, {1.2f, 0.08f, 0.2f}, {0.75f, 0.58f, 0.38f}, {0.1f, 0, 0.2f}, {0, 80, 0}, kPlanksIcon, {0.75f, 0.58f, 0.38f}},
    {"Item_Wheel", "Колесо", "Запасное колесо для пикапа.", "Quest", 1500, 1, ItemShape::Cylinder, {0.6f, 0.2f, 0.6f}, {0.15f, 0.15f, 0.16f}, {0.32f, -0.42f, 0.95f}, {0, -55, 90}, kWheelIcon, {0.25f, 0.25f, 0.27f}},
    {"Item_PickupKeys", "Ключи от пикапа", "Ключи от пикапа деда. Их нельзя выкинуть.", "NonRemovable", 0, 1, ItemShape::Box, {0.05f, 0.015f, 0.11f}, {0.6f, 0.62f, 0.66f}, kHand, {0, 0, 0}, kKeysIcon, {0.45f, 0.47f, 0.52f}},
    {"Item_Bed", "Кровать", "Поставьте в доме.", "Furniture", 8000, 1, ItemShape::Box, {1.0f, 0.5f, 2.0f}, {0.55f, 0.4f, 0.3f}, kHand, {0, 0, 0}, kBedIcon, {0.6f, 0.45f, 0.35f}},
    {"Item_Lamp", "Лампа", "Поставьте в доме.", "Furniture", 1200, 1, ItemShape::Cylinder, {0.3f, 0.6f, 0.3f}, {0.95f, 0.85f, 0.5f}, kHand, {0, 0, 0}, kLampIcon, {0.95f, 0.85f, 0.5f}},
    {"Item_Table", "Стол", "Поставьте в доме.", "Furniture", 3000, 1, ItemShape::Box, {1.2f, 0.75f, 0.8f}, {0.6f, 0.42f, 0.25f}, kHand, {0, 0, 0}, kTableIcon, {0.6f, 0.42f, 0.25f}},
    {"Item_Chair", "Стул", "Поставьте в доме.", "Furniture", 800, 1, ItemShape::Box, {0.45f, 0.9f, 0.45f}, {0.55f, 0.38f, 0.22f}, kHand, {0, 0, 0}, kChairIcon, {0.55f, 0.38f, 0.22f}},
    {"Item_Wardrobe", "Шкаф", "Поставьте в доме.", "Furniture", 6000, 1, ItemShape::Box, {1.0f, 2.0f, 0.6f}, {0.45f, 0.3f, 0.2f}, kHand, {0, 0, 0}, kWardrobeIcon, {0.5f, 0.34f, 0.22f}},
    {"Item_Sofa", "Диван", "Поставьте в доме.", "Furniture", 7000, 1, ItemShape::Box, {1.8f, 0.8f, 0.8f}, {0.3f, 0.45f, 0.6f}, kHand, {0, 0, 0}, kSofaIcon, {0.3f, 0.45f, 0.6f}},
    {"Item_Rug", "Ковёр", "Поставьте в доме.", "Furniture", 1500, 1, ItemShape::Box, {1.6f, 0.02f, 1.0f}, {0.7f, 0.25f, 0.25f}, kHand, {0, 0, 0}, kRugIcon, {0.75f, 0.3f, 0.28f}},
}};

// Items that other parts of the game recognise by their scene tag and marker tag.
struct TaggedItem {
    ItemId id;
    const char* sceneTag;
    // Stored in a MyObjectTag component, the kind InspectSign reads, while sceneTag is set on the
    // object itself.
    const char* objectTag;
};
// Raise the count along with the rows. A count that is too high leaves zeroed rows, and since
// kBread is 0 they would match the bread, with null tags.
inline constexpr std::array<TaggedItem, 1> kTaggedItems{{
    {kPlanks, "BuildingMaterial2", "Plank"},  // the bench takes them from the hand
}};

// The kind name (GemeObjectType) that quests recognise an item by in the hand.
struct TypedItem {
    ItemId id;
    // Becomes the type of a GemeObjectType component, which only items listed here receive.
    const char* type;
};
inline constexpr std::array<TypedItem, 1> kTypedItems{{
    {kWheel, "Wheel"},  // fitted on дед's pickup
}};

// What a consumable restores: the need (in the order consumables store it) and how much.
struct ConsumableRecipe {
    ItemId id;
    NeedTypes need;
    // The descriptions in kItems repeat this number as text, such as +25 for bread, so change both
    // together.
    int amount;
};
// The same six items have the type "Needs" in kItems. Nothing checks that the two agree, so a new
// consumable needs both entries.
inline constexpr std::array<ConsumableRecipe, 6> kConsumables{{
    {kBread, NeedTypes::Food, 25},
    {kSausage, NeedTypes::Food, 45},
    {kWaterBottle, NeedTypes::Water, 35},
    {kEnergyDrink, NeedTypes::Fatigue, 30},
    {kFirstAidKit, NeedTypes::Health, 50},
    {kApple, NeedTypes::Food, 8},
}};

constexpr int kIconScale = 8;  // 12 x 12 cells of 8 pixels: 96-pixel icons
constexpr Color kIconPaper{0.24f, 0.26f, 0.3f, 1};  // the slot's own colour, so an icon fills its slot

// Items lying near the spawn for a new player, as (item, offset from the spawn on the ground).
struct StarterItem {
    // Names this one thing on the ground, whereas templateName stands for the kind.
    const char* objectName;  // unique: scripts look at it by name
    ItemId id;
    // The second number runs along z, not up: the bread lies 1.15 m towards negative x and 3.8 m
    // towards negative z.
    Vec2 offsetXZ;
};
// The free path runs between the water at x -0.65 and the apple at 0.6. With colliders 0.22 m wide
// that leaves about 1.03 m, so a new item should stay out of that gap.
inline constexpr std::array<StarterItem, 5> kStarterItems{{
    // In an arc in front of the spawn, between the two boards; the straight path south stays clear.
    {"StarterBread", kBread, {-1.15f, -3.8f}},
    {"StarterWater", kWaterBottle, {-0.65f, -3.2f}},
    {"StarterApple", kApple, {0.6f, -3.0f}},
    {"StarterFirstAidKit", kFirstAidKit, {1.05f, -3.9f}},
    {"StarterPlanks", kPlanks, {-1.5f, -3.15f}},
}};

}  // namespace kh::village
