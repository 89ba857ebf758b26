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
// A little left of centre, to stay clear of the jump button with the longest caption.
constexpr UiPlace kActionCaptionPlace{{0.5f, 0}, {-20, -32}, {420, 56}};
// The held tool's put-back button, left of the action button.
constexpr UiPlace kToolButtonPlace{{1, 0}, {-760, 300}, {170, 170}};
// The job givers' buttons (their volumes never meet, so they share a place) above the
// action button, left of the hand's buttons and low enough to stay clear of a message at
// its longest; their captions are long ("Рубить дрова (1 полено = 30р)") and take two
// lines under the button.
constexpr UiPlace kJobButtonPlace{{1, 0}, {-480, 525}, {170, 170}};
constexpr UiPlace kJobCaptionPlace{{0.5f, 0}, {0, -46}, {380, 80}};
// The screen falls into three columns: the needs and the map on the left, the messages
// under the clock in the middle and the money, the advert offer and the backpack on the
// right. The middle one is narrow enough to leave both side columns free on a 4:3
// screen, where the safe area is narrowest.
constexpr float kMiddleColumnWidth = 940;
// The top edge: the clock in the middle (WorldTime.cpp), messages under it, growing down
// with their text.
constexpr UiPlace kMessagePlace{{0.5f, 1}, {0, -104}, {kMiddleColumnWidth, 76}, {0.5f, 1}};
constexpr Vec2 kMessageInset{24, 12};
// The notice board's info panel, below the board's one-line message.
constexpr UiPlace kNoticePlace{{0.5f, 1}, {0, -200}, {kMiddleColumnWidth, 170}, {0.5f, 1}};
// A job's count ("3/10") left of the clock.
constexpr UiPlace kCountPlace{{0.5f, 1}, {-260, -52}, {200, 80}};
constexpr UiPlace kMoneyPlace{{1, 1}, {0, 0}, {340, 84}, {1, 1}};
// The aim dot at the screen's centre (it ignores the safe area).
constexpr UiPlace kAimDotPlace{{0.5f, 0.5f}, {0, 0}, {40, 40}};

constexpr float kCaptionFontSize = 34;
constexpr float kJobCaptionFontSize = 32;
constexpr float kMessageFontSize = 34;
constexpr float kMoneyFontSize = 48;
constexpr Color kPanelColor{0.08f, 0.1f, 0.12f, 0.72f};

// The message panel draws above the open backpack, whose drag refusals it shows.
constexpr int kMessageCanvasOrder = 20;

}  // namespace kh::village
