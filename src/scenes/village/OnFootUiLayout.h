#pragma once
// Where the on-foot interface sits, in reference units of a 1920 x 1080 screen. Every
// place is measured from the safe area (the screen less its rounded corners), which at
// 16:9 is about 1855 x 1015 units and at worst (4:3) 1834 units wide; the canvas scale
// lets a layout that holds there hold on every screen from 4:3 to 21:9.
#include "platform/base/Color.h"
#include "platform/base/Math.h"

namespace kh::village {

struct UiPlace {
    Vec2 anchor;    // fraction of the parent, the screen at the top (0, 0 bottom left)
    Vec2 position;  // pivot offset from the anchor
    Vec2 size;
    Vec2 pivot{0.5f, 0.5f};
};

// The bottom-left thumb walks, the bottom-right thumb acts: jump in the corner, the
// action button above and inside it, the hand's buttons stacked above those.
constexpr UiPlace kJoystickPlace{{0, 0}, {250, 250}, {360, 360}};
constexpr UiPlace kJoystickKnobPlace{{0.5f, 0.5f}, {0, 0}, {150, 150}};
constexpr UiPlace kJumpPlace{{1, 0}, {-150, 150}, {170, 170}};
constexpr UiPlace kActionPlace{{1, 0}, {-430, 250}, {200, 200}};
// A placed lamp or bed offers its use on the action button and its pickup beside it.
constexpr UiPlace kPickupFurniturePlace{{1, 0}, {-680, 250}, {200, 200}};
constexpr UiPlace kActionCaptionPlace{{0.5f, 0}, {0, -32}, {340, 56}};
// The top edge: the clock in the middle (WorldTime.cpp), messages under it, the money
// and the backpack in the right corner.
constexpr UiPlace kMessagePlace{{0.5f, 1}, {0, -190}, {1100, 140}};
// The notice board's info panel, below the messages.
constexpr UiPlace kNoticePlace{{0.5f, 1}, {0, -360}, {1100, 150}};
constexpr UiPlace kMoneyPlace{{1, 1}, {0, 0}, {340, 84}, {1, 1}};
// The aim dot at the screen's centre (it ignores the safe area).
constexpr UiPlace kAimDotPlace{{0.5f, 0.5f}, {0, 0}, {40, 40}};

constexpr float kCaptionFontSize = 40;
constexpr float kMessageFontSize = 42;
constexpr float kMoneyFontSize = 48;
constexpr Color kPanelColor{0.08f, 0.1f, 0.12f, 0.72f};

// The message panel draws above the open backpack, whose drag refusals it shows.
constexpr int kMessageCanvasOrder = 20;

}  // namespace kh::village
