#include <gtest/gtest.h>

#include "platform/app/SdlInput.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderContext.h"

using namespace kh;

namespace {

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

// What a phone sends that a desktop never does, through SDL's real queue.
TEST(SdlInput, PhoneLifecycleEventsPauseQuitAndAskForANewContext) {
    auto context = RenderContext::CreateOffscreen(16, 16);
    if (!context) GTEST_SKIP() << "No EGL device for offscreen rendering on this machine";
    World world;
    auto& input = world.AddSystem<InputSystem>();
    SdlInput pump(*context, world);

    SdlInput::PushForTest(SdlInput::TestEvent::BackKeyDown);
    EXPECT_TRUE(pump.Pump());
    world.Frame(1.0f / 60);
    EXPECT_TRUE(input.GetKeyDown(Key::Escape)) << "the back button closes panels as Escape does";

    SdlInput::PushForTest(SdlInput::TestEvent::Background);
    EXPECT_TRUE(pump.Pump());
    EXPECT_TRUE(world.Paused());

    SdlInput::PushForTest(SdlInput::TestEvent::DeviceReset);
    EXPECT_TRUE(pump.Pump());
    EXPECT_TRUE(pump.TakeContextLost());
    EXPECT_FALSE(pump.TakeContextLost()) << "said once";

    SdlInput::PushForTest(SdlInput::TestEvent::Terminating);
    EXPECT_FALSE(pump.Pump()) << "the system ending the app runs the quit path";
}

}  // namespace
