#pragma once
// Where the shop and buyer interface sits, in reference units of a 1920 x 1080 screen.
#include "platform/base/Color.h"
#include "scenes/village/OnFootUiLayout.h"

namespace kh::village::shop {

using Place = UiPlace;

// On foot, above the action button and left of the put-back button, clear of the lists.
constexpr Place kOpenButton{{1, 0}, {-410, 440}, {260, 96}};

// A goods list a little left of the middle, its close button beside its top right corner:
// right of the left column and the joystick, left of the job givers' buttons on a 4:3
// screen, above the action button's caption and under a one-line message.
constexpr Place kList{{0.5f, 0.5f}, {-55, -17}, {810, 670}};  // the grocery's five rows
constexpr Place kCloseList{{0.5f, 0.5f}, {530, 210}, {300, 100}};
constexpr float kRowHeight = 120;
constexpr float kRowSpacing = 10;
constexpr float kListPadding = 14;
constexpr Place kRowIcon{{0, 0.5f}, {64, 0}, {96, 96}};
constexpr Place kRowLabel{{0, 0.5f}, {136, 0}, {636, 110}, {0, 0.5f}};
constexpr float kRowFontSize = 28;  // the longest row: "Семенной картофель - цена за шт. 40"

// The quantity panels and the question: a box lying exactly over the list (modal over
// it), while the backpack and its bin beside it stay in reach.
constexpr Place kDialog = kList;
constexpr Place kDialogTitle{{0.5f, 1}, {0, -90}, {760, 80}};
constexpr Place kDialogChoice{{0.5f, 1}, {0, -200}, {760, 60}};
constexpr Place kDialogDescription{{0.5f, 1}, {0, -310}, {760, 90}};
constexpr Place kDialogSlider{{0.5f, 1}, {0, -430}, {700, 60}};
constexpr Place kDialogConfirm{{0.5f, 0}, {-190, 100}, {320, 110}};
constexpr Place kDialogCancel{{0.5f, 0}, {190, 100}, {320, 110}};
constexpr Place kQuestion = kList;
constexpr Place kQuestionText{{0.5f, 1}, {0, -220}, {760, 200}};
constexpr Place kQuestionYes{{0.5f, 0}, {-190, 100}, {320, 110}};
constexpr Place kQuestionNo{{0.5f, 0}, {190, 100}, {320, 110}};

constexpr float kTitleFontSize = 52;
constexpr float kBodyFontSize = 42;
constexpr float kButtonFontSize = 40;

constexpr Color kListColor{0.1f, 0.11f, 0.14f, 0.94f};
constexpr Color kRowColor{0.22f, 0.24f, 0.29f, 1};
constexpr Color kDialogColor{0.13f, 0.14f, 0.18f, 1};
constexpr Color kTextColor{0.96f, 0.95f, 0.9f, 1};
constexpr Color kButtonTextColor{0.08f, 0.08f, 0.08f, 1};
constexpr Color kConfirmColor{0.98f, 0.8f, 0.3f, 1};
constexpr Color kCancelColor{0.85f, 0.85f, 0.82f, 1};

}  // namespace kh::village::shop
