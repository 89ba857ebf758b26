// The context under the renderer: the API it really speaks, the device's size limits,
// and a context lost in the middle of a run.
#include <cstdlib>
#include <cstring>

#include "RenderFixture.h"
#include "platform/render/LightmapSettings.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RenderTextureView.h"
#include "platform/render/TestYard.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"

namespace kh::test {
namespace {

class RenderContextTest : public RenderTest {
protected:
    // The yard sets fog, sky and baked light for the whole process; the tests after
    // this one in the same program expect the defaults.
    void TearDown() override {
        RenderTest::TearDown();
        RenderSettings::ResetToDefaults();
        LightmapSettings::SetLightmaps({});
    }
};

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

// A device may take fewer pixels a side than the "very high" shadow map and a big map
// target ask for (ES 3.0 promises only 2048).
TEST_F(RenderContextTest, TexturesTargetsAndShadowsShrinkToTheDeviceMaximum) {
    RenderContext::SetMaxTextureSizeForTest(512);
    QualitySettings::SetShadowResolution(ShadowResolution::VeryHigh);
    EXPECT_EQ(QualitySettings::GetShadowResolution(), ShadowResolution::Low);
    EXPECT_EQ(QualitySettings::ShadowMapSize(), 512);

    Camera& eye = MakeCamera();
    // A map picture bigger than the device allows, shown in a corner of the interface.
    auto map = std::make_shared<RenderTexture>(2048, 1024);
    Canvas& canvas = UiBuilder::CreateCanvas(*world, "Canvas");
    Image& corner = UiBuilder::CreateImage(canvas.GetObject(), "Map", Color::White());
    corner.GetObject().GetComponent<RectTransform>()->Place({0, 0}, {4, 4}, {8, 8});
    corner.GetObject().AddComponent<RenderTextureView>(map);
    // Wider than the device allows: it must still show, at a coarser copy.
    auto wide = std::make_shared<Texture>("Wide", 1024, 1, std::vector<uint8_t>(1024 * 4, 200));
    auto material = Material::Create("Wide", "Unlit/Color", Color::White());
    material->SetMainTexture(wide, {1, 1}, false);
    world->CreateObject("Box").AddComponent<MeshRenderer>(Primitives::Box({1, 1, 1}), material);
    eye.GetObject().SetPosition({0, 0, -5});
    Draw();
    RenderContext::SetMaxTextureSizeForTest(0);
    QualitySettings::SetShadowResolution(ShadowResolution::Medium);

    EXPECT_EQ(map->Gpu().width, 512);
    EXPECT_EQ(map->Gpu().height, 512);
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
