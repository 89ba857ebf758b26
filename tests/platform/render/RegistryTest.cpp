/*
 * Tears down a world through a helper given two callbacks. The first puts a camera tagged
 * "MainCamera", a light and a mesh renderer on an object; the second checks that no engine list
 * keeps an entry and no main camera is found.
 */
#include <gtest/gtest.h>

#include "platform/core/EngineLists.h"
#include "platform/core/RevivingTeardown.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

using namespace kh;

namespace {

TEST(RenderLists, NothingFreedStaysListedWhenHooksSwitchPartsOfTheTreeOn) {
    World world;
    test::TearDownReviving(
        world,
        [](Object& child) {
            child.SetTag("MainCamera");
            child.AddComponent<Camera>();
            child.AddComponent<Light>();
            child.AddComponent<MeshRenderer>();
        },
        [&] {
            EXPECT_EQ(EngineLists::Leftovers(world), 0u);
            EXPECT_EQ(Camera::Main(), nullptr);  // walks the camera list
        });
}

}  // namespace
