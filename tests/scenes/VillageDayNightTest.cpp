// The village at 23:00 and at 15:00, drawn offscreen from the crossroads looking west
// along the main street: a dark sky with the street lamps burning, and a bright day.
// Set KHUTOR_TEST_SHOTS=dir to keep the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/UiSystem.h"
#include "player/PlayerController.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/VillageScene.h"

using namespace kh;

namespace {

struct Look {
    int skyLuma;         // mean over the top fifth of the picture
    int brightestStreet;  // brightest pixel in the band of the street and its lamps
    int litLamps;
};

Look DrawVillageAt(float phase, const char* name) {
    constexpr int kWidth = 480, kHeight = 270;
    std::unique_ptr<RenderContext> context = RenderContext::CreateOffscreen(kWidth, kHeight);
    if (!context) return {-1, -1, -1};
    PreferenceStore::DeleteAll();
    PreferenceStore::SetFloat("CurrentTime", phase);
    PreferenceStore::SetInt("CurrentDay", 0);
    PreferenceStore::SetFloat("PlayerPositionX", 262);
    PreferenceStore::SetFloat("PlayerPositionY", 1);
    PreferenceStore::SetFloat("PlayerPositionZ", 250);
    Look look{};
    {
        World world;
        world.AddSystem<InputSystem>();
        world.AddSystem<UiSystem>();
        world.AddSystem<PhysicsWorld>();
        world.AddSystem<Renderer>(*context);
        Village v;
        world.BuildScene("Village", [&](World& w) {
            SceneBuilder b(w);
            v = BuildVillage(b);
        });
        for (int i = 0; i < 5; ++i) world.Frame(1.0f / 60);
        v.rig.body->SetRotation(Quat::Euler(0, -90, 0));
        // Level, so that the lamps stand in the band of the street.
        v.rig.controller->cameraPitch = 0;
        v.rig.camera->SetLocalRotation(Quat::Identity());
        for (int i = 0; i < 5; ++i) world.Frame(1.0f / 60);
        if (const char* keep = std::getenv("KHUTOR_TEST_SHOTS"))
            world.GetSystem<Renderer>()->SaveScreenshot(std::string(keep) + "/" + name + ".png");
        std::vector<uint8_t> rgba;
        context->ReadPixels(rgba);
        auto luma = [&](int x, int y) {
            const uint8_t* p = &rgba[(size_t(y) * kWidth + size_t(x)) * 4];
            return (p[0] * 3 + p[1] * 6 + p[2]) / 10;
        };
        long sky = 0;
        // Between the need bars (top left) and the clock label, above the horizon.
        const int skyLeft = kWidth / 4, skyRight = kWidth * 2 / 5;
        for (int y = kHeight / 10; y < kHeight / 5; ++y)
            for (int x = skyLeft; x < skyRight; ++x) sky += luma(x, y);
        look.skyLuma = int(sky / ((kHeight / 5 - kHeight / 10) * (skyRight - skyLeft)));
        for (int y = kHeight / 4; y < kHeight * 3 / 5; ++y)
            for (int x = kWidth / 4; x < kWidth * 3 / 4; ++x) look.brightestStreet = std::max(look.brightestStreet, luma(x, y));
        world.VisitAll([&](Object& o) {
            look.litLamps += o.Name() == "LampLight" && o.ActiveInHierarchy();
            return true;
        });
    }
    PreferenceStore::DeleteAll();
    return look;
}

TEST(VillageDayNight, AtElevenTheSkyIsDarkAndTheLampsBurnAtThreeTheDayIsBright) {
    Look night = DrawVillageAt(8.0f / 24, "village_23h");
    if (night.skyLuma < 0) GTEST_SKIP() << "No EGL device for offscreen rendering on this machine";
    Look day = DrawVillageAt(0, "village_15h");
    EXPECT_LT(night.skyLuma, 70);
    EXPECT_EQ(night.litLamps, 8);
    EXPECT_GT(night.brightestStreet, 200);  // the glowing lamp heads
    EXPECT_GT(day.skyLuma, 150);
    EXPECT_EQ(day.litLamps, 0);
}

}  // namespace
