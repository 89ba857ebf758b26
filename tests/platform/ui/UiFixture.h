#pragma once
// A world with input and interface systems and one 1920 x 1080 canvas; helpers to lay
// out elements and to tap like a finger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSystem.h"

namespace kh::test {

struct UiFixture : ::testing::Test {
    World world;
    InputSystem& input = world.AddSystem<InputSystem>();
    UiSystem& ui = world.AddSystem<UiSystem>();
    Canvas& canvas = UiBuilder::CreateCanvas(world, "Canvas");

    // An image element with a bottom-left point anchor: x, y, w, h in reference units
    // (equal to pixels on the default screen).
    Image& Box(std::string name, float x, float y, float w, float h, Object* parent = nullptr) {
        Image& image = UiBuilder::CreateImage(parent ? *parent : canvas.GetObject(), std::move(name), Color::White());
        image.GetObject().GetComponent<RectTransform>()->Place({0, 0}, {x, y}, {w, h}, {0, 0});
        return image;
    }
    Button& ButtonAt(std::string name, float x, float y, float w = 200, float h = 100, Object* parent = nullptr) {
        Image& image = Box(std::move(name), x, y, w, h, parent);
        return image.GetObject().AddComponent<Button>();
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.Frame(0.016f);
    }
    // Down in one frame, up in the next, as a quick finger does.
    void Tap(Vec2 at, int finger = 0) {
        input.PointerDown(finger, at);
        input.PointerUp(finger, at);
        Frame(2);
    }

    std::vector<std::string> HitNames(Vec2 at, const Canvas* only = nullptr) {
        std::vector<std::string> names;
        for (Object* o : ui.RaycastAll(at, only)) names.push_back(o->Name());
        return names;
    }
};

}  // namespace kh::test
