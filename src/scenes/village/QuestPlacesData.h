#pragma once
// Where the villagers, their quests and the help points stand, and what they say and pay.
#include <array>

#include "platform/base/Color.h"
#include "platform/base/Math.h"
#include "scenes/village/VillagerKit.h"

namespace kh::village {

// Villagers face south, where the place table puts a visitor (inside their volume).
constexpr float kVillagerYaw = 180;
constexpr int kNeverRemoved = 99;

constexpr VillagerProfile kGrandpa{"Grandpa", {360, 280}, kVillagerYaw,
    "dlg_grandpa.xml", "Quest_Line_1_3", kNeverRemoved, 0, 0, Color{0.35f, 0.42f, 0.3f}};
constexpr VillagerProfile kMechanic{"Mechanic", {150, 210}, kVillagerYaw,
    "dlg_mechanic.xml", "Quest_Line_1_3", kNeverRemoved, 0, 1500, Color{0.22f, 0.3f, 0.5f}};
constexpr VillagerProfile kAnna{"Anna", {345, 200}, kVillagerYaw,
    "dlg_anna.xml", "Fence_Quest", kNeverRemoved, 3000, 0, Color{0.7f, 0.3f, 0.35f}};
constexpr VillagerProfile kValya{"Valya", {298, 282}, kVillagerYaw,
    "dlg_valya.xml", "Quest_Potato", kNeverRemoved, 2500, 0, Color{0.45f, 0.32f, 0.5f}};
constexpr VillagerProfile kGena{"Gena", {100, 118}, kVillagerYaw,
    "dlg_gena.xml", "Quest_Mushrooms", kNeverRemoved, 1500, 0, Color{0.3f, 0.38f, 0.2f}};
constexpr VillagerProfile kOlya{"Olya", {400, 380}, kVillagerYaw,
    "dlg_olya.xml", "Quest_Ring", 3, 1000, 0, Color{0.95f, 0.6f, 0.2f}};
constexpr VillagerProfile kStepan{"Stepan", {118, 292}, kVillagerYaw,
    "dlg_stepan.xml", "Quest_Paint", kNeverRemoved, 2000, 0, Color{0.85f, 0.85f, 0.8f}};
constexpr VillagerProfile kVadim{"Vadim", {436, 244}, kVillagerYaw,
    "dlg_vadim.xml", "Quest_Race", kNeverRemoved, 5000, 3000, Color{0.15f, 0.15f, 0.18f}};

// Вадим's race round the ring road: the start (white), eight points and the finish, and
// the ring roads' corners between them, which the course turns round.
constexpr std::array<Vec2, 10> kRacePoints{{{450, 235}, {450, 350}, {380, 450}, {250, 450}, {120, 450},
                                             {50, 330}, {50, 170}, {150, 50}, {350, 50}, {450, 180}}};
constexpr Vec3 kRaceTriggerSize{12, 5, 12};

// Item kinds of the full catalogue.
constexpr int kPotatoId = 12, kWheelId = 15, kPickupKeysId = 16;
constexpr int kPotatoesWanted = 10;

// The forest's collection.
constexpr Vec2 kBasketPosition{106, 114};
constexpr std::array<Vec2, 6> kMushroomPositions{{{70, 80}, {85, 65}, {60, 100}, {120, 75}, {130, 95}, {95, 90}}};
constexpr Vec3 kCarriedMushroomPosition{0.3f, -0.3f, 0.6f};
constexpr float kCollectReach = 3;

// The pond's search.
constexpr Vec2 kRingPosition{408, 392};
constexpr float kRingReach = 3;

struct HelpPoint {
    const char* name;  // "Build": object "Help_Build", key "Help_Build"
    Vec2 position;
    const char* text;
};
constexpr std::array<HelpPoint, 3> kHelpPoints{{
    {"Build", {300, 213},
     "Стройка. Купите материалы у стенда у дороги — их привезут на участок. Берите по одной единице и ставьте на "
     "подсвеченное место."},
    {"Garden", {322, 183},
     "Огород. Купите семена у фермера, возьмите их в руки и посадите на грядку. Овощи растут и пока игра закрыта."},
    {"Car", {110, 170},
     "Развозка дров и вывоз мусора — на пикапе. Ключи даст дед Михаил, если поможете ему с колесом."},
}};
constexpr const char* kHelpConfirm = "Понятно";

struct InfoPoint {
    const char* name;  // "Info_<name>"
    Vec2 position;
    const char* text;
};
constexpr std::array<InfoPoint, 4> kInfoPoints{{
    {"Dump", {430, 426}, "Свалка. Мешки из машины выкидывайте в контейнер."},
    {"Sawmill", {132, 152}, "Зона погрузки дров."},
    {"Administration", {233, 243}, "Администрация: работа по вывозу мусора."},
    {"Race", {444, 256}, "Старт гонки. Рекорд — 203 секунды."},
}};

constexpr const char* kWelcomeText =
    "Добро пожаловать в деревню! Зарабатывайте на подработках, покупайте материалы и постройте свой дом. Жители дадут "
    "задания и заплатят за помощь.";
constexpr const char* kWelcomeButton = "Начать";

}  // namespace kh::village
