#pragma once
// Where the woodcutter's yard and the post office stand, and the job buttons' places on
// the interface.
#include <array>

#include "platform/base/Math.h"
#include "scenes/village/OnFootUiLayout.h"

namespace kh::village {

// --- the woodcutter Иван: his door on the lane, the chopping place behind the house ---
constexpr Vec2 kIvanDoor{186, 175};
constexpr Vec2 kIvanHouse{179.5f, 175};
constexpr Vec2 kFirewoodBox{194, 172};
constexpr Vec2 kWoodpile{184, 153};
constexpr Vec2 kStump{191, 153};
constexpr Vec2 kAxeStand{197, 157};
constexpr float kSpawnAboveStump = 0.8f;  // where the halves appear, over the stump's top
// Standing here looking at the spawn point, the strike of the axe passes through a log
// on the stump while the axe at rest stays clear above it.
constexpr Vec2 kStumpApproach{189.8f, 153};

// The log: lying across the stump, handed out at the woodpile.
constexpr Vec3 kLogInHand{0.3f, -0.4f, 0.7f};
constexpr Vec3 kLogInHandTurn{0, 90, 0};
constexpr Vec3 kLogOnStump{0, 0.55f, 0};
constexpr float kLogRadius = 0.1f, kLogLength = 0.45f;
// The axe in the hand, under the hold point. Its grip sits low on the right and turns the
// swing in towards the middle, so that the strike reaches the log in front of the player.
constexpr Vec3 kAxeInHand{0.35f, -0.35f, 0.6f};
constexpr Vec3 kAxeGripOffset{-0.3f, 0.08f, -0.7f};
constexpr float kAxeGripYaw = -25;
constexpr float kToolReach = 3;

// --- the post office ---
constexpr Vec2 kPostTrigger{276, 243};
constexpr float kPostReach = 3;
struct MailboxSpot {
    Vec2 xz;
    float yaw;  // the slot faces the road the postman comes along
};
// In this order in the scene: a run's waiting mailboxes are saved by their position here.
constexpr std::array<MailboxSpot, 9> kMailboxes{{
    {{205, 290}, 180},
    {{222, 300}, 180},
    {{282, 298}, 270},
    {{302, 322}, 270},
    {{352, 262}, 180},
    {{362, 232}, 0},
    {{198, 212}, 270},
    {{168, 232}, 0},
    {{342, 152}, 0},
}};

// --- the interface: the job's progress at the top (the buttons: OnFootUiLayout.h) ---
constexpr UiPlace kChopProgressPlace = kCountPlace;
constexpr UiPlace kPostPanelPlace{{0.5f, 1}, {120, -310}, {1150, 76}};  // clear of the left column

}  // namespace kh::village
