/*
 * Tests a light that fades in when the player comes within reach and fades out when they leave.
 * Porch builds a small scene and runs its first frame; WalkTo then places the player at a distance
 * along x and lets time pass in 0.02 s frames. Since the light stands at the origin, x is the
 * distance itself. The tests read intensity, the enabled flag and captured log lines.
 */
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"
#include "world_time/LightSwitch.h"

using namespace kh;

namespace {

// A porch light at the origin (reach 10, fade 1 s to intensity 1) and the player 20 m off.
struct Porch {
    World world;
    Handle<Object> player;
    Handle<Light> light;
    Handle<LightSwitch> sw;

    // With a flag off, the matching handle stays empty. WalkTo dereferences the player, so it may
    // be called only when one was built.
    void Build(bool withPlayer = true, bool withLight = true) {
        world.BuildScene("t", [&](World& w) {
            if (withPlayer) {
                Object& p = w.CreateObject("Player");
                p.SetTag("Player");
                p.SetPosition({20, 0, 0});
                player = &p;
            }
            Object& porch = w.CreateObject("PorchLight_Grocery");
            if (withLight) light = &porch.AddComponent<Light>(LightType::Point);
            sw = &porch.AddComponent<LightSwitch>();
        });
        world.Frame(0.02f);
    }
    // The player jumps to x at once, and the seconds are spent standing there. Adding 0.5 rounds
    // to the nearest frame count, so 0.3 s gives 15 frames even if the division lands just below
    // 15.
    void WalkTo(float x, float seconds) {
        player->SetPosition({x, 0, 0});
        for (int i = 0; i < int(seconds / 0.02f + 0.5f); ++i) world.Frame(0.02f);
    }
};

TEST(LightSwitch, StartsOutAndFadesInWithinReach) {
    Porch porch;
    porch.Build();
    EXPECT_FALSE(porch.light->Enabled());
    EXPECT_EQ(porch.light->intensity, 0);
    // Capturing starts after Build, so the line found below was logged by the crossing and not at
    // the start.
    LogCapture log;
    porch.WalkTo(10, 0.5f);  // exactly at the reach counts as within
    EXPECT_TRUE(log.Contains("выз"));
    EXPECT_TRUE(porch.light->Enabled());
    // Half of the one-second fade has passed; the tolerance of 0.05 allows for two frames either
    // way.
    EXPECT_NEAR(porch.light->intensity, 0.5f, 0.05f);
    porch.WalkTo(10, 1);
    EXPECT_EQ(porch.light->intensity, 1);
    porch.WalkTo(30, 1.1f);
    EXPECT_EQ(porch.light->intensity, 0);
    EXPECT_FALSE(porch.light->Enabled());
}

TEST(LightSwitch, CrossingBackAndForthWithinOneFadeEndsAtTheLastCrossingsTarget) {
    {
        Porch porch;
        porch.Build();
        // Each of these stays is shorter than the one-second fade, so every new crossing
        // interrupts a fade still running. The final two seconds show that no earlier fade goes on
        // pulling towards its own target.
        porch.WalkTo(5, 0.3f);
        porch.WalkTo(20, 0.3f);
        porch.WalkTo(5, 0.3f);
        porch.WalkTo(5, 2);
        EXPECT_TRUE(porch.light->Enabled());
        EXPECT_FLOAT_EQ(porch.light->intensity, 1);
    }
    Porch porch;
    porch.Build();
    porch.WalkTo(5, 0.3f);
    porch.WalkTo(20, 0.2f);
    porch.WalkTo(5, 0.2f);
    porch.WalkTo(20, 0.2f);
    // Sampled in the middle of a fade: being above zero proves that the later zero was reached by
    // fading out, not by never having lit.
    float held = porch.light->intensity;
    porch.WalkTo(20, 2);
    EXPECT_GT(held, 0);
    EXPECT_EQ(porch.light->intensity, 0);
    EXPECT_FALSE(porch.light->Enabled());
}

TEST(LightSwitch, WithoutPlayerOrLightItSaysSoAndDoesNothing) {
    {
        // Starts before Build, because the complaint is logged while the scene comes up.
        LogCapture log;
        Porch porch;
        porch.Build(false, true);
        EXPECT_TRUE(log.Contains("Player object not found!"));
        EXPECT_TRUE(porch.light->Enabled());  // left as the scene has it
    }
    LogCapture log;
    Porch porch;
    porch.Build(true, false);
    EXPECT_TRUE(log.Contains("Light component not found!"));
    // Standing right at the porch would normally trigger the switch, so the missing log line shows
    // that it stays idle without a light.
    porch.WalkTo(0, 0.1f);
    EXPECT_FALSE(log.Contains("выз"));
}

}  // namespace
