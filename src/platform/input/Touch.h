#pragma once
// One finger as the game sees it in one frame. Positions are screen pixels with the
// origin at the bottom-left corner and y growing upward.
#include "platform/base/Math.h"

namespace kh {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 deltaPosition;  // since the previous frame; zero in the Began frame
};

}  // namespace kh
