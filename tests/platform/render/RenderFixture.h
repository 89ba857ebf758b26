#pragma once
// Offscreen rendering for tests: one EGL context for the whole test program, a fresh
// world per test with input, interface and renderer systems, and pixel reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"

namespace kh::test {

struct Pixel {
    int r, g, b, a;
};

class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    // One context for the program; a test may replace it (a lost context) through this.
    static std::unique_ptr<RenderContext>& ContextSlot() {
        static std::unique_ptr<RenderContext> context = RenderContext::CreateOffscreen(kWidth, kHeight);
        return context;
    }
    static RenderContext* Context() { return ContextSlot().get(); }

    void SetUp() override {
        if (!Context()) GTEST_SKIP() << "No EGL device for offscreen rendering (Mesa surfaceless) on this machine";
        // Tests place small things far away on purpose; keep them all drawn.
        QualitySettings::SetSmallObjectCullPixels(0);
        world = std::make_unique<World>();
        world->AddSystem<InputSystem>();
        world->AddSystem<UiSystem>();
        renderer = &world->AddSystem<Renderer>(*Context());
    }

    void TearDown() override { world.reset(); }

    // A camera tagged "MainCamera" at `position` looking along +z, clearing to dark grey.
    Camera& MakeCamera(Vec3 position = {}, Quat rotation = {}) {
        Object& o = world->CreateObject("Main Camera");
        o.SetTag("MainCamera");
        o.SetPosition(position);
        o.SetRotation(rotation);
        Camera& c = o.AddComponent<Camera>();
        c.clearFlags = CameraClear::SolidColor;
        c.backgroundColor = {0.1f, 0.1f, 0.1f, 1};
        return c;
    }

    // Runs one frame (which renders) and reads the picture back; a GL error the frame
    // left behind fails the test.
    // With KHUTOR_TEST_SHOTS=dir every frame is also saved there, to look at.
    void Draw() {
        world->Frame(1.0f / 60);
        ASSERT_EQ(renderer->LastFrameStats().glError, 0u) << "GL error after the frame";
        ASSERT_TRUE(Context()->ReadPixels(pixels));
        if (const char* dir = std::getenv("KHUTOR_TEST_SHOTS")) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            Context()->SavePng(std::string(dir) + "/" + info->name() + "_" + std::to_string(shot++) + ".png");
        }
    }

    // x, y from the top-left corner, as in the saved picture.
    Pixel At(int x, int y) const {
        const uint8_t* p = pixels.data() + (size_t(y) * kWidth + size_t(x)) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    Pixel Centre() const { return At(kWidth / 2, kHeight / 2); }
    // Where the main camera sees a world point (after a Draw, which sets the screen size).
    Pixel AtWorld(Vec3 p) const {
        Vec3 s = Camera::Main()->WorldToScreenPoint(p);
        int x = std::clamp(int(s.x), 0, kWidth - 1), y = std::clamp(kHeight - 1 - int(s.y), 0, kHeight - 1);
        return At(x, y);
    }

    std::unique_ptr<World> world;
    Renderer* renderer = nullptr;
    std::vector<uint8_t> pixels;
    int shot = 0;
};

}  // namespace kh::test
