#pragma once
// Where the backpack's interface sits, in reference units of a 1920 x 1080 screen,
// measured from the safe area like the on-foot interface (see OnFootUiLayout.h).
#include "platform/base/Color.h"
#include "platform/base/Math.h"
#include "scenes/village/OnFootUiLayout.h"

namespace kh::village::backpack {

using Place = UiPlace;

constexpr int kSceneSlots = 10;  // slots placed in the scene; AddSlots adds up to 15 more

// --- on foot ---
constexpr Place kBackpackButton{{1, 1}, {-85, -267}, {150, 150}};  // under the money and the advert offer
constexpr Place kPutBackButton{{1, 0}, {-150, 440}, {260, 96}};
constexpr Place kUseButton{{1, 0}, {-150, 560}, {260, 96}};

// --- the open backpack (a full-screen panel) ---
constexpr Place kTitle{{0.5f, 1}, {0, -45}, {600, 80}};
// The grid: 7 columns of 120-unit cells, 14 apart, from the safe area's top-left corner;
// 26 cells (25 slots and the add button) make 4 rows, 522 units.
constexpr Place kSlotGrid{{0, 1}, {40, -120}, {924, 560}, {0, 1}};
constexpr Vec2 kSlotCell{120, 120};
constexpr Vec2 kSlotSpacing{14, 14};
constexpr int kSlotColumns = 7;
constexpr Place kAmountLabel{{1, 0}, {-6, 4}, {100, 40}, {1, 0}};
// The right column, clear of the grid even on a 4:3 screen.
constexpr Place kHandArea{{1, 1}, {-560, -270}, {340, 250}};
constexpr Place kTrashArea{{1, 1}, {-180, -270}, {340, 250}};
constexpr Place kAreaLabel{{0.5f, 1}, {0, -30}, {300, 50}};
constexpr Place kInfoPanel{{1, 0}, {-370, 170}, {720, 300}};
constexpr Place kInfoName{{0.5f, 1}, {0, -50}, {640, 60}};
constexpr Place kInfoDescription{{0.5f, 1}, {0, -190}, {640, 200}};
constexpr Place kCloseButton{{1, 1}, {-140, -50}, {280, 96}};
constexpr Vec2 kDragImageSize{110, 110};

constexpr Color kPanelColor{0.06f, 0.07f, 0.09f, 0.92f};
constexpr Color kSlotColor{0.24f, 0.26f, 0.3f, 1};
constexpr Color kHandColor{0.2f, 0.35f, 0.25f, 1};
constexpr Color kTrashColor{0.4f, 0.18f, 0.16f, 1};
constexpr Color kInfoColor{0.14f, 0.15f, 0.18f, 1};
constexpr Color kLabelColor{0.95f, 0.95f, 0.92f, 1};

}  // namespace kh::village::backpack
