#pragma once
// Game-facing read access to this frame's input (the current world's InputSystem).
// Without an InputSystem there are no touches, no keys and a 1920 x 1080 screen.
#include "platform/input/Key.h"
#include "platform/input/Touch.h"

namespace kh {

class Input {
public:
    // Touches of this frame in index order (the order the fingers went down).
    static int TouchCount();
    static Touch GetTouch(int index);  // a default Touch when out of range
    static int ScreenWidth();
    static int ScreenHeight();
    static bool GetKey(Key key);      // held this frame
    static bool GetKeyDown(Key key);  // went down this frame
    static bool GetKeyUp(Key key);    // went up this frame
};

}  // namespace kh
