/*
 * Calls the two static switch-off functions directly on hand-built objects, with no SwithLamp
 * component and no frames run. One test checks that the change stays on the lamp's own material
 * and its light, the other that an object with nothing to switch is tolerated.
 */
#include <gtest/gtest.h>

#include "furnishing/SwithLamp.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

using namespace kh;

namespace {

TEST(SwithLamp, DisablingTurnsOffTheLampsOwnGlowAndHidesItsLight) {
    World world;
    auto shared = Material::Create("LampGlass");
    shared->EnableKeyword("_EMISSION");
    shared->SetColor("_EmissionColor", Color(1, 0.92156863f, 0.015686275f, 1));
    Object& lamp = world.CreateObject("Lamp");
    auto& renderer = lamp.AddComponent<MeshRenderer>(Primitives::Box(), shared);
    Object& light = world.CreateObject("Light", &lamp);
    // A second child that must stay active: hiding every child would also pass the check on the
    // light.
    Object& shade = world.CreateObject("Shade", &lamp);

    SwithLamp::DisableEmission(lamp);
    SwithLamp::DisableChildObject(lamp);

    // Fetched after the call, because DisableEmission gives the renderer a different material from
    // the one it was built with.
    auto own = renderer.SharedMaterial();
    ASSERT_NE(own, shared);  // other lamps sharing the material keep glowing
    EXPECT_FALSE(own->IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(own->GetColor("_EmissionColor"), Color::Black());
    EXPECT_TRUE(shared->IsKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(light.ActiveSelf());
    EXPECT_TRUE(shade.ActiveSelf());
}

TEST(SwithLamp, AnObjectWithoutSurfaceOrChildrenIsLeftAlone) {
    World world;
    Object& bare = world.CreateObject("Bare");
    // There is no MeshRenderer here and no child, so both calls have to cope with finding nothing.
    SwithLamp::DisableEmission(bare);
    SwithLamp::DisableChildObject(bare);
    EXPECT_TRUE(bare.ActiveSelf());
}

}  // namespace
