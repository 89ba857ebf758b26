// The context under the renderer: the API it really speaks, the device's size limits,
// and a context lost in the middle of a run.
#include <cstdlib>
#include <cstring>

#include "RenderFixture.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/TestYard.h"
#include "platform/render/Texture.h"

namespace kh::test {
namespace {

using RenderContextTest = RenderTest;

// CTest runs this program a second time with KHUTOR_GL_API=gles and Mesa held to ES 3.0:
// that run must not quietly fall back to desktop GL.
TEST_F(RenderContextTest, TheContextSpeaksTheApiAsked) {
    EXPECT_EQ(Context()->Api(), RenderContext::RequestedApi());
    const char* held = std::getenv("MESA_GLES_VERSION_OVERRIDE");
    if (Context()->Api() == GlApi::Gles && held && std::strcmp(held, "3.0") == 0) {
        EXPECT_EQ(Context()->Version(), 30);
    }
    if (Context()->Api() == GlApi::Desktop) {
        EXPECT_GE(Context()->Version(), 33);
    }
}

// A phone may take no more than 2048 pixels a side, which the "very high" shadow map and
// a big map target exceed.
TEST_F(RenderContextTest, TexturesTargetsAndShadowsShrinkToTheDeviceMaximum) {
    RenderContext::SetMaxTextureSizeForTest(1024);
    QualitySettings::SetShadowResolution(ShadowResolution::VeryHigh);
    EXPECT_EQ(QualitySettings::GetShadowResolution(), ShadowResolution::Medium);
    EXPECT_EQ(QualitySettings::ShadowMapSize(), 1024);

    Camera& eye = MakeCamera();
    Object& mapObject = world->CreateObject("Map Camera");
    Camera& map = mapObject.AddComponent<Camera>();
    map.depth = -1;
    map.targetTexture = std::make_shared<RenderTexture>(4096, 64);
    // Wider than the device allows: it must still show, at a coarser copy.
    auto wide = std::make_shared<Texture>("Wide", 2048, 1, std::vector<uint8_t>(2048 * 4, 200));
    auto material = Material::Create("Wide", "Unlit/Color", Color::White());
    material->SetMainTexture(wide, {1, 1}, false);
    world->CreateObject("Box").AddComponent<MeshRenderer>(Primitives::Box({1, 1, 1}), material);
    eye.GetObject().SetPosition({0, 0, -5});
    Draw();
    RenderContext::SetMaxTextureSizeForTest(0);
    QualitySettings::SetShadowResolution(ShadowResolution::Medium);

    EXPECT_EQ(map.targetTexture->Gpu().width, 1024);
    EXPECT_EQ(map.targetTexture->Gpu().height, 64);
    EXPECT_NEAR(Centre().r, 200, 3);
}

// On a phone the context can go while the game is in the background; the next one must
// show the same picture, rebuilt from what the CPU keeps (meshes, textures, terrain,
// trees, grass, the interface's font and sprites).
TEST_F(RenderContextTest, ALostContextIsRebuiltAndDrawsTheSamePicture) {
    world->BuildScene("yard", BuildTestYard);
    Draw();
    // Drawn again without a frame, the grass has not moved on.
    std::vector<uint8_t> before, after;
    renderer->Render(*world);
    ASSERT_TRUE(Context()->ReadPixels(before));

    ContextSlot().reset();
    ContextSlot() = RenderContext::CreateOffscreen(kWidth, kHeight);
    ASSERT_NE(Context(), nullptr);
    renderer->Reattach(*Context());
    ASSERT_TRUE(renderer->Ready());
    renderer->Render(*world);
    EXPECT_EQ(renderer->LastFrameStats().glError, 0u);
    ASSERT_TRUE(Context()->ReadPixels(after));
    ASSERT_EQ(after.size(), before.size());
    int worst = 0;
    for (size_t i = 0; i < after.size(); ++i) worst = std::max(worst, std::abs(int(after[i]) - int(before[i])));
    EXPECT_LE(worst, 1) << "the picture after the new context differs";
}

}  // namespace
}  // namespace kh
