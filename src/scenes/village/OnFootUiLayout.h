#pragma once
// Where the on-foot interface sits, in reference units of a 1920 x 1080 screen.
#include "platform/base/Color.h"
#include "platform/base/Math.h"

namespace kh::village {

struct UiPlace {
    Vec2 anchor;    // fraction of the parent, the screen at the top (0, 0 bottom left)
    Vec2 position;  // pivot offset from the anchor
    Vec2 size;
    Vec2 pivot{0.5f, 0.5f};
};

constexpr UiPlace kJoystickPlace{{0, 0}, {280, 280}, {340, 340}};
constexpr UiPlace kJoystickKnobPlace{{0.5f, 0.5f}, {0, 0}, {150, 150}};
constexpr UiPlace kJumpPlace{{1, 0}, {-190, 190}, {180, 180}};
constexpr UiPlace kActionPlace{{1, 0}, {-430, 300}, {190, 190}};
constexpr UiPlace kActionCaptionPlace{{0.5f, 0}, {0, -34}, {360, 56}};
constexpr UiPlace kMessagePlace{{0.5f, 1}, {0, -190}, {1300, 150}};
// The notice board's info panel, below the messages.
constexpr UiPlace kNoticePlace{{0.5f, 1}, {0, -360}, {1300, 150}};
constexpr UiPlace kMoneyPlace{{1, 1}, {-40, -40}, {360, 84}, {1, 1}};

constexpr float kCaptionFontSize = 40;
constexpr float kMessageFontSize = 42;
constexpr float kMoneyFontSize = 48;
constexpr Color kPanelColor{0.08f, 0.1f, 0.12f, 0.72f};

}  // namespace kh::village
