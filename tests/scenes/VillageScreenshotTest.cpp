// The village drawn offscreen at the spawn: a picture with sky, ground and interface,
// not a blank frame. Set KHUTOR_TEST_SHOTS=dir to keep the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/VillageScene.h"

using namespace kh;

namespace {

// The village drawn offscreen on a fresh game.
struct DrawnVillage {
    std::unique_ptr<RenderContext> context;
    std::unique_ptr<World> world;  // after the context: it goes first
    Village v;

    DrawnVillage(int width, int height) : context(RenderContext::CreateOffscreen(width, height)) {
        if (!context) return;
        PreferenceStore::DeleteAll();
        world = std::make_unique<World>();
        world->AddSystem<InputSystem>();
        world->AddSystem<UiSystem>();
        world->AddSystem<PhysicsWorld>();
        world->AddSystem<Renderer>(*context);
        world->BuildScene("Village", [this](World& w) {
            SceneBuilder b(w);
            v = BuildVillage(b);
        });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(1.0f / 60);
    }
};

TEST(VillageScreenshot, TheSpawnViewIsAPictureNotABlankFrame) {
    DrawnVillage drawn(480, 270);
    if (!drawn.context) GTEST_SKIP() << "No EGL device for offscreen rendering on this machine";
    drawn.Frames(30);

    const char* keep = std::getenv("KHUTOR_TEST_SHOTS");
    std::string path = std::string(keep ? keep : ::testing::TempDir().c_str()) + "/village_spawn.png";
    ASSERT_TRUE(drawn.world->GetSystem<Renderer>()->SaveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    if (!keep) std::filesystem::remove(path);

    std::vector<uint8_t> rgba;
    ASSERT_TRUE(drawn.context->ReadPixels(rgba));
    // Many colours (sky, ground, houses, the interface), and not all one brightness.
    std::set<uint32_t> colours;
    int darkest = 255, brightest = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4 * 7) {
        colours.insert(uint32_t(rgba[i] >> 3) << 10 | uint32_t(rgba[i + 1] >> 3) << 5 | uint32_t(rgba[i + 2] >> 3));
        int luma = (rgba[i] * 3 + rgba[i + 1] * 6 + rgba[i + 2]) / 10;
        darkest = std::min(darkest, luma);
        brightest = std::max(brightest, luma);
    }
    EXPECT_GT(colours.size(), 40u);
    EXPECT_GT(brightest - darkest, 80);
}

// The aim dot is drawn at the screen's centre in white, and takes the warm accent while
// the action button is offered.
TEST(VillageScreenshot, TheAimDotShowsAndLightsWhileTheActionButtonIsOffered) {
    constexpr int kWidth = 960, kHeight = 540;
    DrawnVillage drawn(kWidth, kHeight);
    if (!drawn.context) GTEST_SKIP() << "No EGL device for offscreen rendering on this machine";
    // Looking a little up, so that the dot stands against the sky, not the plot's dark earth.
    drawn.Frames(1);
    drawn.v.rig.camera->SetLocalRotation(Quat::Euler(-10, 0, 0));
    auto centre = [&] {
        drawn.Frames(15);
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(drawn.context->ReadPixels(rgba));
        size_t i = (size_t(kHeight / 2) * kWidth + kWidth / 2) * 4;
        return std::array<int, 3>{rgba[i], rgba[i + 1], rgba[i + 2]};
    };
    auto rest = centre();
    EXPECT_GT(std::min({rest[0], rest[1], rest[2]}), 200) << "a white dot";
    drawn.v.ui.actionButton->GetObject().SetActive(true);
    auto lit = centre();
    EXPECT_GT(lit[0], 200);
    EXPECT_LT(lit[2], 150) << "the accent is warm";
}

}  // namespace
