#pragma once
// The villagers who walk about, and the names over the ones who talk.
#include <array>

#include "platform/base/Color.h"
#include "platform/base/Math.h"

namespace kh::village {

enum class WalkerRoute {
    Loop,         // a circle of `radius` round `from`
    BackAndForth  // from `from` to `to` and back along a line 1 m to the right of the way out
};

struct Walker {
    const char* name;  // "W1": the object "Walker_W1"
    WalkerRoute route;
    Vec2 from, to;
    float radius;
    float startAlong;  // metres along the route where the walker is at the start
    Color shirt, trousers;
};

constexpr float kWalkerSpeed = 1.4f;  // m/s, an easy stroll
constexpr Vec3 kWayAheadSize{1.5f, 2, 2.5f};
constexpr float kWayAheadGap = 0.35f;  // between the walker's front and the volume

constexpr Color kBlueShirt{0.25f, 0.45f, 0.7f}, kRedShirt{0.75f, 0.35f, 0.3f}, kGreenShirt{0.4f, 0.6f, 0.35f};
constexpr Color kGreyTrousers{0.2f, 0.2f, 0.25f}, kBrownTrousers{0.3f, 0.27f, 0.22f},
    kNavyTrousers{0.22f, 0.24f, 0.3f};

constexpr std::array<Walker, 3> kWalkers{{
    {"W1", WalkerRoute::Loop, {250, 250}, {}, 10, 0, kBlueShirt, kGreyTrousers},
    {"W2", WalkerRoute::BackAndForth, {180, 257}, {320, 257}, 0, 105, kRedShirt, kBrownTrousers},
    // The pavement west of the north-south street, kept 1 m clear of the grocery's walls
    // (x 236.5-243.5 at z 263-268), which stand across the line x 243.
    {"W3", WalkerRoute::BackAndForth, {244.5f, 190}, {244.5f, 330}, 0, 0, kGreenShirt, kNavyTrousers},
}};

struct NamePlate {
    const char* villager;  // the root "Villager_<villager>"
    const char* text;
};
constexpr std::array<NamePlate, 8> kNamePlates{{
    {"Grandpa", "Дед Михаил"},
    {"Mechanic", "Механик Семён"},
    {"Anna", "Соседка Анна"},
    {"Valya", "Бабушка Валя"},
    {"Gena", "Лесник Гена"},
    {"Olya", "Туристка Оля"},
    {"Stepan", "Маляр Степан"},
    {"Vadim", "Гонщик Вадим"},
}};
constexpr float kPlateHeight = 2.02f;       // over the head, under the quest markers
constexpr float kPlateLetterHeight = 0.2f;  // metres: the plate's height
constexpr float kPlateTextPixels = 48;

}  // namespace kh::village
