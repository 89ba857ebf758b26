/*
 * Checks, case by case, that a window position is scaled to drawable pixels and its y turned over
 * to count from the bottom.
 */
#include <gtest/gtest.h>

#include "platform/app/SdlInput.h"

using namespace kh;

namespace {

// On the high-DPI screen the scale is 2560 / 1280 = 2, so (100, 50) gives x = 200 and y = 1440 -
// 100 = 1340. A window of size 0 must not cause a division by zero: the position is taken
// unscaled, giving y = 600 - 10 = 590.
TEST(SdlInput, WindowPositionsBecomePixelsFromTheBottomLeft) {
    struct Case {
        const char* what;
        float x, y;
        int windowW, windowH, drawableW, drawableH;
        Vec2 pixel;
    };
    const Case cases[] = {
        {"plain screen", 100, 50, 1280, 720, 1280, 720, {100, 670}},
        {"high-DPI: points are half pixels", 100, 50, 1280, 720, 2560, 1440, {200, 1340}},
        {"high-DPI corner", 1280, 720, 1280, 720, 2560, 1440, {2560, 0}},
        {"a touch in 0..1 of the window", 0.25f, 0.5f, 1, 1, 2560, 1440, {640, 720}},
        {"a window not yet sized", 10, 10, 0, 0, 800, 600, {10, 590}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vec2 p = SdlInput::WindowToScreen(c.x, c.y, c.windowW, c.windowH, c.drawableW, c.drawableH);
        EXPECT_FLOAT_EQ(p.x, c.pixel.x);
        EXPECT_FLOAT_EQ(p.y, c.pixel.y);
    }
}

}  // namespace
