#pragma once
// Where the need bars and the game-over panel sit (1920 x 1080 reference units), and
// how fast the needs run down in the village.
#include "platform/base/Color.h"
#include "scenes/village/OnFootUiLayout.h"

namespace kh::village::needs {

constexpr float kSecondsToEmptyHealth = 600;
constexpr float kSecondsToEmptyFood = 1800;
constexpr float kSecondsToEmptyWater = 1500;
constexpr float kSecondsToEmptyFatigue = 2400;

struct NeedBar {
    const char* name;   // the filled image
    const char* label;  // drawn over the bar
    Color color;
};
constexpr NeedBar kHealthBar{"HealthBar", "Здоровье", {0.85f, 0.22f, 0.2f, 1}};
constexpr NeedBar kFoodBar{"FoodBar", "Еда", {0.9f, 0.62f, 0.2f, 1}};
constexpr NeedBar kWaterBar{"WaterBar", "Вода", {0.25f, 0.55f, 0.95f, 1}};
constexpr NeedBar kFatigueBar{"FatigueBar", "Бодрость", {0.45f, 0.8f, 0.35f, 1}};

// Top left, one bar under the other.
constexpr UiPlace kBarsPlace{{0, 1}, {40, -40}, {380, 4 * 52}, {0, 1}};
constexpr Vec2 kBarSize{380, 44};
constexpr float kBarPitch = 52;
constexpr float kBarFontSize = 28;
constexpr Color kBarBackColor{0.08f, 0.1f, 0.12f, 0.72f};
constexpr Color kBarTextColor{1, 1, 1, 0.95f};

// Drinking at a pump: its own button where the shops show theirs.
constexpr UiPlace kDrinkPlace{{1, 0}, {-410, 440}, {260, 96}};
constexpr Color kDrinkButtonColor{0.55f, 0.78f, 0.98f, 1};

constexpr Color kGameOverColor{0.05f, 0.02f, 0.02f, 0.86f};
constexpr UiPlace kGameOverTitle{{0.5f, 0.5f}, {0, 200}, {1200, 160}};
constexpr float kGameOverTitleSize = 110;
constexpr Color kGameOverTitleColor{0.95f, 0.3f, 0.25f, 1};
constexpr UiPlace kContinuePlace{{0.5f, 0.5f}, {0, -20}, {700, 130}};
constexpr UiPlace kStartOverPlace{{0.5f, 0.5f}, {0, -190}, {700, 130}};
constexpr float kGameOverButtonFontSize = 46;
constexpr Color kAdvertButtonColor{0.98f, 0.8f, 0.3f, 1};
constexpr Color kStartOverColor{0.9f, 0.9f, 0.88f, 1};

}  // namespace kh::village::needs
